// Paints a picture on a canvas as it comes: the live show's pictures are scaled sharp to the
// canvas's size on the display already, so the canvas takes them pixel for pixel, only the
// rectangle that changed (all of it on a canvas that was just sized). The machine's
// worker paints with it on the canvas the page hands over; the page paints with it where it
// cannot hand one over, and the virtual-clock mode's last picture, whose canvas tests read.
function varnselPainter(canvas) {
  const screen = canvas.getContext('2d', { alpha: false });
  return ({ rgba, width, height, dirty }) => {
    let [x, y, dirtyWidth, dirtyHeight] = dirty;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      [x, y, dirtyWidth, dirtyHeight] = [0, 0, width, height];
    }
    screen.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset,
      width * height * 4), width, height), 0, 0, x, y, dirtyWidth, dirtyHeight);
  };
}
