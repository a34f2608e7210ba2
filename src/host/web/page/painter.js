// Paints a picture on a canvas pixel for pixel, only its rectangle that changed: the live show's
// comes scaled sharp to the canvas's size on the display. Used by the machine's worker, and by the
// page where it cannot hand a canvas over and for the virtual-clock mode's last picture.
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
