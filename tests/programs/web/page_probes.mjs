// What the web page's tests read from the page (page functions, run in the page itself).

// How the show is going.
export const stats = () => ({
  state: varnsel.state,
  painted: varnsel.painted,
  firstPicture: varnsel.firstPaintTime === null
    ? null : varnsel.firstPaintTime - varnsel.clickTime,
  picture: varnsel.pictureSize,
  sound: varnsel.lastSound ? varnsel.lastSound.context.state : null,
  overlay: !document.getElementById('overlay').hidden,
  button: document.getElementById('start').textContent,
});

// What the audio worklet played (kept where varnsel.recordSound was set before the start), as
// 16-bit samples in base64, and the audio context's rate.
export const recordedSound = () => {
  const blocks = varnsel.lastSound.recorded;
  const samples = new Int16Array(blocks.reduce((n, block) => n + block.length, 0));
  let at = 0;
  for (const block of blocks) {
    for (let i = 0; i < block.length; i++) {
      samples[at++] = Math.max(-32768, Math.min(32767, Math.round(block[i] * 32768)));
    }
  }
  let text = '';
  const bytes = new Uint8Array(samples.buffer);
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return { rate: varnsel.lastSound.context.sampleRate, data: btoa(text) };
};
