// The page around the show: the click that starts it (browsers start sound only after a
// gesture, and nothing runs before it), the sound worklet, the keys, fullscreen, the end of the
// show with the offer to watch it again, and the virtual-clock mode that the query asks for.
// The machine runs in a worker (machine.js); this thread keeps the page's own work.
const varnsel = (() => {
  const chipRate = 49716;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const overlay = document.getElementById('overlay');
  const startButton = document.getElementById('start');
  const note = document.getElementById('note');
  let painter = null;  // paints here what the worker cannot paint itself
  let canvasGiven = false;
  let keysTaken = new Set();  // KeyboardEvent.code of each key the show takes from the browser

  const page = {
    state: 'loading',  // loading, ready, running, ended, done (the virtual-clock mode), error
    painted: 0,
    pictureSize: [0, 0],  // of the last picture painted
    refresh: 0,  // the last picture's number, refreshes since power-on
    clickTime: null,
    firstPaintTime: null,
    soundQueued: -1,  // samples waiting for the worklet, as the machine last told
    dry: 0,  // samples the worklet played as silence for want of them
    recordSound: false,  // tests: keep what the worklet plays
    lastSound: null,
  };

  // The machine: in the single-file page its script is inline, else it is fetched beside us.
  const inline = document.getElementById('machine');
  const worker = new Worker(inline === null ? 'index.js'
    : URL.createObjectURL(new Blob([inline.textContent], { type: 'text/javascript' })));
  worker.onerror = (event) => {
    showOverlay(null, `The show cannot start here: ${event.message || 'its script did not load'}.`);
    page.state = 'error';
  };

  function stageSize() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(stage.clientWidth * ratio), Math.round(stage.clientHeight * ratio)];
  }
  const tellStage = () => worker.postMessage({ stage: stageSize() });
  window.addEventListener('resize', tellStage);
  document.addEventListener('fullscreenchange', tellStage);

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }

  function place({ x, y, width, height }) {
    const ratio = window.devicePixelRatio || 1;
    canvas.style.left = `${x / ratio}px`;
    canvas.style.top = `${y / ratio}px`;
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
  }

  function showOverlay(buttonText, text) {
    startButton.hidden = buttonText === null;
    startButton.textContent = buttonText || '';
    note.textContent = text;
    overlay.hidden = false;
  }

  function virtualDone({ error, refresh }) {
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
  }

  // The keys go to the machine as they come; the browser keeps its own (Ctrl+W, Ctrl+R).
  function onKey(event) {
    if (page.state !== 'running') {
      return;
    }
    worker.postMessage({ key: { code: event.code, pressed: event.type === 'keydown' ? 1 : 0,
      repeat: event.repeat ? 1 : 0, alt: event.altKey ? 1 : 0 } });
    if (keysTaken.has(event.code) && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
    }
  }
  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);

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
    return { context, node: null, recorded: [], played: 0 };  // played: as last recorded
  }

  // The worklet, and a port from the machine straight to it.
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
      sound.recorded.push(event.data.block);
      sound.played = event.data.played;
    };
    sound.node.connect(sound.context.destination);
    const channel = new MessageChannel();
    sound.node.port.postMessage({ samples: channel.port1 }, [channel.port1]);
    return channel.port2;
  }

  async function startLive() {
    if (page.state !== 'ready' && page.state !== 'ended') {
      return;
    }
    page.state = 'running';
    overlay.hidden = true;
    page.clickTime = performance.now();
    Object.assign(page, { firstPaintTime: null, painted: 0, pictureSize: [0, 0], dry: 0 });
    let sound = makeSound();  // in the click itself: a browser starts sound only so
    let port = null;
    if (sound !== null) {
      sound.context.resume();
      try {
        port = await openWorklet(sound);
      } catch (error) {
        console.warn(`Varnsel plays silent: ${error.message}`);
        sound.context.close();
        sound = null;
      }
    }
    page.lastSound = sound;
    const live = { sound: port };
    const transfer = port === null ? [] : [port];
    // The worker paints on the canvas itself where the browser lets it take the canvas.
    if (!canvasGiven && typeof canvas.transferControlToOffscreen === 'function') {
      live.canvas = canvas.transferControlToOffscreen();
      transfer.push(live.canvas);
      canvasGiven = true;
    }
    tellStage();
    worker.postMessage({ live }, transfer);
  }

  function ended() {
    if (page.lastSound !== null) {
      page.lastSound.context.close();
    }
    page.state = 'ended';
    showOverlay('Watch it again', 'The show has ended.');
  }

  const query = new URLSearchParams(window.location.search);
  const virtual = query.has('until');
  worker.onmessage = ({ data }) => {
    if (data.stats) {
      const { painted, pictureSize, refresh, firstPaintTime, soundQueued, dry } = data.stats;
      Object.assign(page, { painted, pictureSize, refresh, soundQueued, dry });
      if (firstPaintTime !== null) {
        page.firstPaintTime = firstPaintTime - performance.timeOrigin;
      }
    }
    if (data.place) {
      place(data.place);
    }
    if (data.picture) {
      painter = painter || varnselPainter(canvas);
      painter(data.picture);
    }
    if (data.fullscreen) {
      toggleFullscreen();
    }
    if (data.ended) {
      ended();
    }
    if (data.virtualDone) {
      virtualDone(data.virtualDone);
    }
    if (data.ready) {
      keysTaken = new Set(data.ready.keys.split(','));
      if (virtual) {
        startVirtual();
      } else {
        page.state = 'ready';
        startButton.disabled = false;
      }
    }
  };

  function startVirtual() {
    // The capture program's options, by the same names.
    const options = { until: '--until', esc: '--esc', key: '--key', 'time-of-day': '--time-of-day' };
    const list = [];
    query.forEach((value, name) => {
      if (options[name]) {
        list.push(options[name], value);
      }
    });
    page.state = 'running';
    tellStage();
    worker.postMessage({ virtual: list.join('\n') });
  }

  if (virtual) {
    overlay.hidden = true;
  } else {
    startButton.disabled = true;
    overlay.addEventListener('click', startLive);
    stage.addEventListener('dblclick', (event) => {
      if (event.target === canvas) {
        toggleFullscreen();
      }
    });
  }
  return page;
})();
