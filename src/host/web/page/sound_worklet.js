// The sound worklet: the queue (sound_queue.js, in the same module) played on the audio thread.
// The page sets the volume over the node's port, and hears what was played only when a test asks.
class VarnselSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.queue = new VarnselSoundQueue(options.processorOptions.sourceRate, sampleRate);
    this.queue.gain = options.processorOptions.gain;
    this.record = options.processorOptions.record;
    this.port.onmessage = (event) => {
      if (event.data.samples) {
        this.queue.listen(event.data.samples);
      }
      if (event.data.gain !== undefined) {
        this.queue.gain = event.data.gain;
      }
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    this.queue.fill(out);
    if (this.record) {
      this.port.postMessage({ block: out.slice(), played: this.queue.played });
    }
    return true;
  }
}

registerProcessor('varnsel-sound', VarnselSound);
