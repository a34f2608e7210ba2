// Paints the machine's pictures on a canvas, which takes each one's size: the live show comes
// scaled to the canvas's size on the display already, so the browser neither widens nor rescales
// it, and only the rectangles that changed are put. `rgba` holds the picture's rows from `top`
// on. Used by the machine's worker, and by the page where it cannot hand a canvas over and for
// the virtual-clock mode's last picture.
function varnselPainter(canvas) {
  const screen = canvas.getContext('2d', { alpha: false });
  return ({ rgba, width, height, top, rects }) => {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const rows = rgba.length / (width * 4);
    if (rects.length === 0 || rows === 0) {
      return;
    }
    const image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length),
      width, rows);
    for (let i = 0; i < rects.length; i += 4) {
      screen.putImageData(image, 0, top, rects[i], rects[i + 1] - top, rects[i + 2], rects[i + 3]);
    }
  };
}
