// The sound worklet: plays the FM chip's samples from a queue that the machine's worker fills
// over a port of their own, at the context's rate (the chip's own where the browser allows it,
// else stepped to the device's), and tells the machine about every 40 ms how many it has
// played, and how often it ran dry. The page hears what it played only when a test asks.
class VarnselSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.pieces = [];
    this.offset = 0;          // into the first piece
    this.played = 0;          // samples taken from the queue, in all
    this.dry = 0;             // frames played as silence for want of samples, once they came
    this.step = options.processorOptions.sourceRate / sampleRate;
    this.position = 0;        // between `previous` and `current`, for a rate other than the chip's
    this.previous = 0;
    this.current = 0;
    this.record = options.processorOptions.record;
    this.sinceReport = 0;
    this.samples = null;      // the port from the machine
    this.port.onmessage = (event) => {
      this.samples = event.data.samples;
      this.samples.onmessage = (message) => this.pieces.push(message.data);
    };
  }

  // The next sample of the queue, or undefined when it has run dry.
  take() {
    while (this.pieces.length > 0 && this.offset >= this.pieces[0].length) {
      this.pieces.shift();
      this.offset = 0;
    }
    if (this.pieces.length === 0) {
      this.dry += this.played > 0 ? 1 : 0;
      return undefined;
    }
    this.played++;
    return this.pieces[0][this.offset++];
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    for (let i = 0; i < out.length; i++) {
      if (this.step === 1) {
        const sample = this.take();
        out[i] = sample === undefined ? 0 : sample / 32768;
        continue;
      }
      this.position += this.step;
      while (this.position >= 1) {
        const sample = this.take();
        this.previous = this.current;
        this.current = sample === undefined ? 0 : sample;
        this.position -= 1;
      }
      out[i] = (this.previous + (this.current - this.previous) * this.position) / 32768;
    }
    this.sinceReport += out.length;
    if (this.record) {
      this.port.postMessage({ block: out.slice(), played: this.played });
    }
    if (this.sinceReport >= 2048 && this.samples !== null) {
      this.samples.postMessage({ played: this.played, dry: this.dry });
      this.sinceReport = 0;
    }
    return true;
  }
}

registerProcessor('varnsel-sound', VarnselSound);
