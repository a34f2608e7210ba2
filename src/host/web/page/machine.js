// The machine's side of the page: the intro and the PC in a worker of their own, painting on the
// canvas the page hands over and sending sound straight to the worklet, so that the page's thread
// has only its buttons and keys to see to.
if (typeof requestAnimationFrame !== 'function') {
  // A worker without animation frames paints at about a display's rate.
  self.requestAnimationFrame = (callback) => setTimeout(() => callback(performance.now()), 16);
  self.cancelAnimationFrame = clearTimeout;
}

// What the C++ side calls (host/web/page_calls.h) is here; what the page must do itself
// (fullscreen, the canvas's place in the stage) it is told, and every tenth of a second it hears
// how the show is going.
Module.page = (() => {
  const chipRate = 49716;
  const tell = (message, transfer) => postMessage(message, transfer || []);
  const silent = { post() {}, queued() { return -1; }, dry: 0 };
  let paintHere = null;  // the painter of the canvas the page handed over, if it could
  let stage = [1, 1];
  let shownPlace = '';
  let stats = null;
  let stopAsked = false;  // the page asked the virtual-clock run to stop
  let moment = [];  // the live run's capture options so far: the time of day, the keys taken
  const freshStats = () => ({ painted: 0, pictureSize: [0, 0], refresh: 0, firstPaintTime: null });

  const page = {
    host: 0,  // the web host that takes the keys, 0 while there is none
    sound: silent,

    paint(rgba, width, height, rects, picture, x, y, shownWidth, shownHeight, exact, refresh) {
      if (paintHere !== null) {
        paintHere({ rgba, width, height, top: 0, rects });
      } else {
        // Out of the machine's memory, to be handed over: the rows that changed alone.
        let top = height;
        let bottom = 0;
        for (let i = 0; i < rects.length; i += 4) {
          top = Math.min(top, rects[i + 1]);
          bottom = Math.max(bottom, rects[i + 1] + rects[i + 3]);
        }
        top = Math.min(top, bottom);
        const part = { rgba: rgba.slice(top * width * 4, bottom * width * 4), width, height, top,
          rects: rects.slice() };
        tell({ picture: part }, [part.rgba.buffer]);
      }
      // The page places the canvas, only when the place changes: each change costs a layout.
      const place = [exact, x, y, shownWidth, shownHeight].join();
      if (place !== shownPlace) {
        shownPlace = place;
        tell({ place: { exact, x, y, width: shownWidth, height: shownHeight } });
      }
      stats.painted++;
      stats.pictureSize = picture;
      stats.refresh = refresh;
      if (stats.firstPaintTime === null) {
        stats.firstPaintTime = performance.timeOrigin + performance.now();
        tellStats();
      }
    },
    stageSize() { return stage; },
    toggleFullscreen() { tell({ fullscreen: true }); },
    virtualDone(error, refresh) { tell({ virtualDone: { error, refresh, stopped: stopAsked } }); },
    // The run's trace, handed to the page with the stats.
    traced: { lines: [], sound: [] },
    traceLine(line) { page.traced.lines.push(line); },
    traceSound(samples) { page.traced.sound.push(samples); },
    momentItem(option, value) { moment.push(option, value); },
    virtualProgress(reached, until) {
      tell({ progress: { reached, until } });
      return stopAsked ? 1 : 0;
    },
  };

  function tellStats() {
    tell({ stats: Object.assign({ soundQueued: page.sound.queued(), dry: page.sound.dry }, stats) });
    if (page.traced.lines.length > 0 || page.traced.sound.length > 0) {
      tell({ traced: page.traced });
      page.traced = { lines: [], sound: [] };
    }
  }

  // The worklet's queue, fed over the port the page made for the two of us.
  function soundOver(port) {
    const sound = {
      posted: 0,
      played: 0,
      dry: 0,
      reportTime: 0,
      post(samples) {
        this.posted += samples.length;  // before the transfer empties the array
        port.postMessage(samples, [samples.buffer]);
      },
      queued() {
        // The worklet's last report (about every 40 ms), carried forward by the time since;
        // when reports stop, the sound has stopped and nothing more is played.
        const since = performance.now() - this.reportTime;
        const played = since <= 100 ? Math.min(since, 50) * chipRate / 1000 : 0;
        return Math.max(0, this.posted - this.played - played);
      },
    };
    port.onmessage = (event) => {
      sound.played = event.data.played;
      sound.dry = event.data.dry;
      sound.reportTime = performance.now();
    };
    return sound;
  }

  async function runLive(live) {
    if (live.canvas) {
      paintHere = varnselPainter(live.canvas);
    }
    page.sound = live.sound ? soundOver(live.sound) : silent;
    stats = freshStats();
    moment = [];
    shownPlace = '';
    const timer = setInterval(tellStats, 100);
    const status = await Module.ccall('varnsel_run_live', 'number', ['number'], [live.trace ? 1 : 0],
      { async: true });
    clearInterval(timer);
    tellStats();
    page.sound = silent;
    tell({ ended: { status } });
  }

  // The query's options and values, each handed over as a string of its own.
  async function runVirtual(items) {
    stats = freshStats();
    const strings = items.map((item) => {
      const size = lengthBytesUTF8(item) + 1;
      const text = Module._malloc(size);
      stringToUTF8(item, text, size);
      return text;
    });
    const list = Module._malloc(4 * Math.max(strings.length, 1));
    strings.forEach((text, i) => { HEAPU32[(list >> 2) + i] = text; });
    await Module.ccall('varnsel_run_virtual', null, ['number', 'number'], [strings.length, list],
      { async: true });
    strings.forEach((text) => Module._free(text));
    Module._free(list);
  }

  // Code that cannot be fetched or compiled (index.wasm missing or broken), or a fault that ends
  // the runtime: the page is told, to say so in its own words.
  Module.onAbort = (reason) => tell({ failed: String(reason) });

  Module.onRuntimeInitialized = () => {
    tell({ ready: { keys: Module.ccall('varnsel_key_codes', 'string', [], []) } });
  };
  self.onmessage = ({ data }) => {
    if (data.stage) {
      stage = data.stage;
    }
    if (data.key && page.host !== 0) {
      // Called straight, not by ccall: during the machine's sleep, ccall would take this call
      // for the sleeping one and lose the run's own end.
      const { code, pressed, repeat, alt } = data.key;
      const top = stackSave();
      const size = lengthBytesUTF8(code) + 1;
      const name = stackAlloc(size);
      stringToUTF8(code, name, size);
      Module._varnsel_key(page.host, name, pressed, repeat, alt);
      stackRestore(top);
    }
    if (data.moment && stats !== null) {
      // The moment of the picture on show, during the show or after it: straight, as a key.
      const top = stackSave();
      const text = stackAlloc(32);
      Module._varnsel_moment_until(stats.refresh, text, 32);
      tell({ moment: { items: [...moment, '--until', UTF8ToString(text)], refresh: stats.refresh } });
      stackRestore(top);
    }
    if (data.live) {
      runLive(data.live);
    }
    if (data.stop) {
      stopAsked = true;
    }
    if (data.virtual !== undefined) {
      runVirtual(data.virtual);
    }
  };
  return page;
})();
