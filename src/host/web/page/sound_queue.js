// The sound's queue, for the audio worklet and the page's fallback: the worker's FM samples at the
// output's rate and the page's volume, clipped as the window program clips. Every 2048 frames it
// tells the machine how many it played and how often it ran dry.

// The output's rate is the chip's own where the browser allows it, else the samples are stepped to
// the device's.
class VarnselSoundQueue {
  constructor(sourceRate, outputRate) {
    this.pieces = [];
    this.offset = 0;          // into the first piece
    this.played = 0;          // samples taken from the queue, in all
    this.dry = 0;             // frames played as silence for want of samples, once they came
    this.step = sourceRate / outputRate;
    this.position = 0;        // between `previous` and `current`, for a rate other than the chip's
    this.previous = 0;
    this.current = 0;
    this.gain = 1;            // the volume, 0 to 2
    this.sinceReport = 0;
    this.samples = null;      // the port from the machine
  }

  listen(port) {
    this.samples = port;
    port.onmessage = (message) => this.pieces.push(message.data);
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

  fill(out) {
    for (let i = 0; i < out.length; i++) {
      let value;
      if (this.step === 1) {
        const sample = this.take();
        value = sample === undefined ? 0 : sample;
      } else {
        this.position += this.step;
        while (this.position >= 1) {
          const sample = this.take();
          this.previous = this.current;
          this.current = sample === undefined ? 0 : sample;
          this.position -= 1;
        }
        value = this.previous + (this.current - this.previous) * this.position;
      }
      if (this.gain !== 1) {
        value = Math.max(-32768, Math.min(32767, Math.trunc(value * this.gain)));
      }
      out[i] = value / 32768;
    }
    this.sinceReport += out.length;
    if (this.sinceReport >= 2048 && this.samples !== null) {
      this.samples.postMessage({ played: this.played, dry: this.dry });
      this.sinceReport = 0;
    }
  }
}
