// Paints a picture on a canvas: widened with sharp pixels by the whole part of the scale, the
// page's style then scales it smoothly by the rest. The machine's worker paints with it on the
// canvas the page hands over; the page paints with it where it cannot hand one over, and the
// virtual-clock mode's last picture, whose canvas tests read.
function varnselPainter(canvas) {
  const screen = canvas.getContext('2d', { alpha: false });
  const small = typeof OffscreenCanvas === 'function'  // the picture at its own size
    ? new OffscreenCanvas(1, 1) : document.createElement('canvas');
  const smallContext = small.getContext('2d', { alpha: false });
  const resize = (target, width, height) => {
    if (target.width !== width || target.height !== height) {
      target.width = width;
      target.height = height;
    }
  };
  return ({ rgba, width, height, sharpWidth, sharpHeight, exact }) => {
    const image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset,
      width * height * 4), width, height);
    if (exact) {
      resize(canvas, width, height);
      screen.putImageData(image, 0, 0);
      return;
    }
    resize(small, width, height);
    smallContext.putImageData(image, 0, 0);
    resize(canvas, sharpWidth, sharpHeight);
    screen.imageSmoothingEnabled = false;
    screen.drawImage(small, 0, 0, sharpWidth, sharpHeight);
  };
}
