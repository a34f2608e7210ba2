// Paints a picture on a canvas: widened with sharp pixels by the whole part of the scale, then
// scaled smoothly by the rest by the page's style. Used by the machine's worker, and by the page
// where it cannot hand a canvas over and for the virtual-clock mode's last picture.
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
