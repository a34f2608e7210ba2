// The page around the show: the click that starts it (browsers start sound only after a
// gesture, and nothing runs before it), the sound worklet, fullscreen, the end of the show with
// the offer to watch it again, and the virtual-clock mode that the query asks for.
Module.page = (() => {
  const chipRate = 49716;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const overlay = document.getElementById('overlay');
  const startButton = document.getElementById('start');
  const note = document.getElementById('note');
  const screen = canvas.getContext('2d', { alpha: false });
  const small = document.createElement('canvas');  // the picture at its own size
  const smallContext = small.getContext('2d', { alpha: false });
  let image = null;
  let shownPlace = '';
  let stageSize = null;  // read again after the window changes size: reading it costs a layout
  window.addEventListener('resize', () => { stageSize = null; });
  document.addEventListener('fullscreenchange', () => { stageSize = null; });
  const silent = { post() {}, queued() { return -1; } };

  const page = {
    state: 'loading',  // loading, ready, running, ended, done (the virtual-clock mode), error
    painted: 0,
    pictureSize: [0, 0],  // of the last picture painted
    clickTime: null,
    firstPaintTime: null,
    recordSound: false,  // tests: keep what the worklet plays
    sound: silent,

    paint(rgba, width, height, sharpWidth, sharpHeight, x, y, shownWidth, shownHeight, exact) {
      if (image === null || image.width !== width || image.height !== height) {
        image = new ImageData(width, height);
      }
      image.data.set(rgba);
      if (exact) {
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
        }
        screen.putImageData(image, 0, 0);
      } else {
        if (small.width !== width || small.height !== height) {
          small.width = width;
          small.height = height;
        }
        smallContext.putImageData(image, 0, 0);
        if (canvas.width !== sharpWidth || canvas.height !== sharpHeight) {
          canvas.width = sharpWidth;
          canvas.height = sharpHeight;
        }
        // Widened by whole numbers with sharp pixels here, then smoothly by the rest in CSS.
        screen.imageSmoothingEnabled = false;
        screen.drawImage(small, 0, 0, sharpWidth, sharpHeight);
      }
      // The style only when the place changes: each change costs the browser a layout.
      const place = [exact, x, y, shownWidth, shownHeight].join();
      if (place !== shownPlace) {
        shownPlace = place;
        canvas.className = exact ? 'exact' : '';
        const ratio = window.devicePixelRatio || 1;
        canvas.style.left = `${x / ratio}px`;
        canvas.style.top = `${y / ratio}px`;
        canvas.style.width = `${shownWidth / ratio}px`;
        canvas.style.height = `${shownHeight / ratio}px`;
      }
      page.painted++;
      page.pictureSize = [width, height];
      if (page.firstPaintTime === null) {
        page.firstPaintTime = performance.now();
      }
    },

    stageSize() {
      if (stageSize === null) {
        const ratio = window.devicePixelRatio || 1;
        stageSize = [Math.round(stage.clientWidth * ratio), Math.round(stage.clientHeight * ratio)];
      }
      return stageSize;
    },

    toggleFullscreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else if (stage.requestFullscreen) {
        stage.requestFullscreen().catch(() => {});
      }
    },

    virtualDone(error, refresh) {
      if (error) {
        // The capture program's words, less its name and its pointer to --help.
        showOverlay(null, `This moment cannot be shown: ${error.split('\n')[0].replace(/^varnsel-capture: /, '')}.`);
        page.state = 'error';
        document.title = 'error';
        return;
      }
      canvas.dataset.refresh = String(refresh);
      page.state = 'done';
      document.title = 'done';
    },
  };

  function showOverlay(buttonText, text) {
    startButton.hidden = buttonText === null;
    startButton.textContent = buttonText || '';
    note.textContent = text;
    overlay.hidden = false;
  }

  // The audio context at the chip's own rate where the browser allows it; the browser then
  // converts to the device's rate, as SDL does for the window program.
  function makeSound() {
    let context;
    try {
      context = new AudioContext({ sampleRate: chipRate, latencyHint: 'interactive' });
    } catch (error) {
      try {
        context = new AudioContext({ latencyHint: 'interactive' });
      } catch (error2) {
        return null;
      }
    }
    return {
      context,
      node: null,
      posted: 0,
      played: 0,
      dry: 0,
      reportTime: 0,
      recorded: [],
      post(samples) {
        if (this.node !== null) {
          this.posted += samples.length;  // before the transfer empties the array
          this.node.port.postMessage(samples, [samples.buffer]);
        }
      },
      queued() {
        if (this.node === null) {
          return -1;
        }
        // The worklet's last report, carried forward by the time since (a few ms at most).
        const since = this.context.state === 'running'
          ? Math.min(performance.now() - this.reportTime, 50) * chipRate / 1000 : 0;
        return Math.max(0, this.posted - this.played - since);
      },
    };
  }

  async function openWorklet(sound) {
    if (!sound.context.audioWorklet) {
      throw new Error('no audio worklets here (a page needs https or localhost for them)');
    }
    // A data URL, not a blob: a page opened from the disk has no origin that a blob could share.
    const source = document.getElementById('sound-worklet').textContent;
    await sound.context.audioWorklet.addModule(
      `data:text/javascript;charset=utf-8,${encodeURIComponent(source)}`);
    sound.node = new AudioWorkletNode(sound.context, 'varnsel-sound', {
      numberOfInputs: 0,
      outputChannelCount: [1],
      processorOptions: { sourceRate: chipRate, record: page.recordSound },
    });
    sound.node.port.onmessage = (event) => {
      sound.played = event.data.played;
      sound.dry = event.data.dry;
      sound.reportTime = performance.now();
      if (event.data.block) {
        sound.recorded.push(event.data.block);
      }
    };
    sound.node.connect(sound.context.destination);
  }

  async function startLive() {
    if (page.state !== 'ready' && page.state !== 'ended') {
      return;
    }
    page.state = 'running';
    overlay.hidden = true;
    page.clickTime = performance.now();
    page.firstPaintTime = null;
    page.painted = 0;
    let sound = makeSound();  // in the click itself: a browser starts sound only so
    if (sound !== null) {
      sound.context.resume();
      try {
        await openWorklet(sound);
      } catch (error) {
        console.warn(`Varnsel plays silent: ${error.message}`);
        sound.context.close();
        sound = null;
      }
    }
    page.sound = sound || silent;
    page.lastSound = sound;
    await Module.ccall('varnsel_run_live', 'number', [], [], { async: true });
    if (sound !== null) {
      sound.context.close();
    }
    page.sound = silent;
    page.state = 'ended';
    showOverlay('Watch it again', 'The show has ended.');
  }

  const query = new URLSearchParams(window.location.search);
  if (query.has('until')) {
    // The capture program's options, by the same names.
    const options = { until: '--until', esc: '--esc', key: '--key', 'time-of-day': '--time-of-day' };
    const list = [];
    query.forEach((value, name) => {
      if (options[name]) {
        list.push(options[name], value);
      }
    });
    overlay.hidden = true;
    Module.onRuntimeInitialized = () => {
      page.state = 'running';
      Module.ccall('varnsel_run_virtual', null, ['string'], [list.join('\n')], { async: true });
    };
  } else {
    startButton.disabled = true;
    Module.onRuntimeInitialized = () => {
      page.state = 'ready';
      startButton.disabled = false;
    };
    overlay.addEventListener('click', startLive);
    stage.addEventListener('dblclick', (event) => {
      if (event.target === canvas) {
        page.toggleFullscreen();
      }
    });
  }
  return page;
})();
