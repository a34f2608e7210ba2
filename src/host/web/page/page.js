// The page around the show: the click or tap that starts it, the sound, keys and taps, fullscreen,
// the volume, the end with the offer to watch again, and the virtual-clock mode the query asks
// for. The machine runs in a worker (machine.js); this thread keeps the page's own work.

// Nothing runs before the click or tap: browsers start sound only after a gesture.
const varnsel = (() => {
  const chipRate = 49716;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const overlay = document.getElementById('overlay');
  const startButton = document.getElementById('start');
  const stopButton = document.getElementById('stop');
  const note = document.getElementById('note');
  const status = document.getElementById('status');
  const volumePanel = document.getElementById('volume');
  const muteButton = document.getElementById('mute');
  const levelInput = document.getElementById('level');
  const levelText = document.getElementById('level-text');
  const shareButton = document.getElementById('share');
  // A phone or a tablet: its words speak of taps.
  const touch = window.matchMedia('(pointer: coarse)').matches;
  const canFullscreen = document.fullscreenEnabled === true && !!stage.requestFullscreen;
  // Where a page can take Esc in fullscreen (the Keyboard Lock API), Esc ends the show there too.
  const canLockEsc = !!(navigator.keyboard && navigator.keyboard.lock);
  let painter = null;  // paints here what the worker cannot paint itself
  let canvasGiven = false;
  let keysTaken = new Set();  // KeyboardEvent.code of each key the show takes from the browser

  const page = {
    state: 'loading',  // loading, ready, running, ended, done or stopped (virtual clock), error
    painted: 0,
    pictureSize: [0, 0],  // of the last picture painted
    refresh: 0,  // the last picture's number, refreshes since power-on
    clickTime: null,
    firstPaintTime: null,
    soundQueued: -1,  // samples waiting for the worklet, as the machine last told
    dry: 0,  // samples the worklet played as silence for want of them
    recordSound: false,  // tests: keep what the worklet plays
    lastSound: null,
    soundProblem: null,  // why there is no sound, as the page says it
    progress: null,  // a long virtual-clock run: { reached, until, rate }
    moment: null,  // the last link given to a moment: { link, refresh }
    // With ?trace in the query, the live run's trace (host/realtime/run_trace.h): its lines, and
    // its sound in pieces of 16-bit samples.
    trace: { lines: [], sound: [] },
  };

  // The machine: in the single-file page its script is inline, else it is fetched beside us.
  const inline = document.getElementById('machine');
  const worker = new Worker(inline === null ? 'index.js'
    : URL.createObjectURL(new Blob([inline.textContent], { type: 'text/javascript' })));
  worker.onerror = (event) => {
    showOverlay(null, `The show cannot start here: ${event.message || 'its script did not load'}.`);
    page.state = 'error';
    document.title = 'error';
  };
  // The machine's code did not load (a site without its index.wasm, or a broken one), or the
  // machine stopped on a fault.
  function failed(reason) {
    const why = reason.replace(/^Aborted\((.*)\)[^)]*$/s, '$1').split('\n')[0].slice(0, 200);
    showOverlay(null, page.state === 'loading'
      ? `The show cannot start here: its code did not load (${why}). Reloading may help.`
      : `The show stopped on a fault (${why}).`);
    page.state = 'error';
    document.title = 'error';
  }

  function stageSize() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(stage.clientWidth * ratio), Math.round(stage.clientHeight * ratio)];
  }
  const tellStage = () => worker.postMessage({ stage: stageSize() });
  window.addEventListener('resize', tellStage);

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (canFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
  }
  document.addEventListener('fullscreenchange', () => {
    tellStage();
    if (!canLockEsc) {
      return;
    }
    if (document.fullscreenElement) {
      navigator.keyboard.lock(['Escape']).catch(() => {});
    } else {
      navigator.keyboard.unlock();
    }
  });

  function place({ exact, x, y, width, height }) {
    canvas.className = exact ? 'exact' : '';
    const ratio = window.devicePixelRatio || 1;
    canvas.style.left = `${x / ratio}px`;
    canvas.style.top = `${y / ratio}px`;
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
  }

  function showOverlay(buttonText, text) {
    startButton.hidden = buttonText === null;
    startButton.textContent = buttonText || '';
    stopButton.hidden = true;
    note.textContent = text;
    overlay.hidden = false;
    volumePanel.hidden = virtual;
    if (buttonText !== null) {
      startButton.focus();
    }
  }

  function showStatus(text) {
    status.textContent = text || '';
    status.hidden = !text;
  }

  function liveWords() {
    const esc = canLockEsc ? '' : ' (in fullscreen the first Esc leaves fullscreen)';
    if (touch) {
      return 'With sound. A tap ends the show, another ends the end screen' +
        `${canFullscreen ? '; a double tap toggles fullscreen' : ''}. With a keyboard, Esc` +
        ` ends the show${esc}.`;
    }
    return `With sound. Esc ends the show${esc}, any key then ends the end screen` +
      `${canFullscreen ? '; F11, Alt+Enter or a double-click toggles fullscreen' : ''}.`;
  }

  // The volume, 0 to 200 % as the window program's --volume, and mute; kept for the next visit.
  const volume = (() => {
    try {
      const kept = JSON.parse(window.localStorage.getItem('varnsel-volume'));
      if (kept && Number.isInteger(kept.level) && kept.level >= 0 && kept.level <= 200) {
        return { level: kept.level, muted: kept.muted === true };
      }
    } catch {
      // nothing kept, or no storage here
    }
    return { level: 100, muted: false };
  })();
  const gain = () => (volume.muted ? 0 : volume.level / 100);
  function showVolume() {
    levelInput.value = String(volume.level);
    levelText.textContent = `${volume.level} %`;
    muteButton.textContent = volume.muted ? 'Unmute' : 'Mute';
    muteButton.setAttribute('aria-pressed', String(volume.muted));
  }
  function setVolume(change) {
    Object.assign(volume, change);
    showVolume();
    try {
      window.localStorage.setItem('varnsel-volume', JSON.stringify(volume));
    } catch {
      // kept for this visit only
    }
    if (page.lastSound !== null) {
      page.lastSound.setGain(gain());
    }
  }
  showVolume();
  levelInput.addEventListener('input', () => setVolume({ level: Number(levelInput.value) }));
  muteButton.addEventListener('click', () => setVolume({ muted: !volume.muted }));
  // During the show the controls give the focus back, so that no key of the show moves them.
  const release = () => {
    if (page.state === 'running' && volumePanel.contains(document.activeElement)) {
      document.activeElement.blur();
    }
  };
  levelInput.addEventListener('change', release);
  muteButton.addEventListener('click', release);
  // A mouse brings them up over the show for a while.
  let volumeTimer = null;
  stage.addEventListener('pointermove', (event) => {
    if (page.state !== 'running' || event.pointerType !== 'mouse') {
      return;
    }
    volumePanel.hidden = false;
    clearTimeout(volumeTimer);
    volumeTimer = setTimeout(() => {
      if (page.state === 'running' && !volumePanel.matches(':hover')) {
        volumePanel.hidden = true;
      }
    }, 2500);
  });

  function virtualDone({ error, refresh, stopped }) {
    if (error) {
      // The capture program's words, less its name and its pointer to --help.
      refuse(error.split('\n')[0].replace(/^varnsel-capture: /, ''));
      return;
    }
    canvas.dataset.refresh = String(refresh);
    overlay.hidden = true;
    if (stopped) {
      const reached = page.progress ? `${seconds(page.progress.reached)} of the show` : 'once asked';
      showStatus(`Stopped at ${reached}: its picture then.`);
      page.state = 'stopped';
    } else {
      showStatus('');
      page.state = 'done';
    }
    document.title = page.state;
  }

  function refuse(reason) {
    showOverlay(null, `This moment cannot be shown: ${reason}.`);
    page.state = 'error';
    document.title = 'error';
  }

  const seconds = (value) => `${value.toFixed(value < 100 ? 1 : 0)} s`;
  function duration(value) {
    if (value < 120) {
      return `${Math.round(value)} seconds`;
    }
    if (value < 7200) {
      return `${Math.round(value / 60)} minutes`;
    }
    if (value < 2 * 86400) {
      return `${(value / 3600).toFixed(1)} hours`;
    }
    return `${(value / 86400).toFixed(1)} days`;
  }

  // A long virtual-clock run: after its first second, how far it is, how long it will take at
  // the rate of that second, and a button to stop it where it is.
  let virtualStart = 0;
  function virtualProgress({ reached, until }) {
    const elapsed = (performance.now() - virtualStart) / 1000;
    if (elapsed < 1 || page.state !== 'running') {
      return;
    }
    if (page.progress === null) {
      page.progress = { reached, until, rate: reached / elapsed };
    }
    page.progress.reached = reached;
    const { rate } = page.progress;
    const left = Math.max(0, until - reached) / rate;
    note.textContent = `Running the show on its own clock to ${seconds(until)}: ` +
      `${seconds(reached)} so far (${(100 * reached / until).toFixed(reached < until / 100 ? 3 : 1)} %). ` +
      `At the rate of its first second (${Math.round(rate)} s of show a second) the whole run takes ` +
      `${duration(until / rate)}, about ${duration(left)} from now.`;
    if (overlay.hidden) {
      startButton.hidden = true;
      stopButton.hidden = false;
      overlay.hidden = false;
      stopButton.focus();
    }
  }
  stopButton.addEventListener('click', (event) => {
    event.stopPropagation();
    worker.postMessage({ stop: true });
    stopButton.disabled = true;
    note.textContent = 'Stopping…';
  });

  // The keys go to the machine as they come; the browser keeps its own (Ctrl+W, Ctrl+R).
  function sendKey(code, pressed, repeat = false, alt = false) {
    worker.postMessage({ key: { code, pressed: pressed ? 1 : 0, repeat: repeat ? 1 : 0,
      alt: alt ? 1 : 0 } });
  }
  function onKey(event) {
    if (page.state !== 'running' || virtual) {
      return;
    }
    release();
    sendKey(event.code, event.type === 'keydown', event.repeat, event.altKey);
    if (keysTaken.has(event.code) && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
    }
  }
  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);

  // A tap on the show is Esc: it ends the show, and as any key the end screen. Two taps close
  // together toggle fullscreen instead, so a tap waits a moment for a second.
  let tapTimer = null;
  let lastPointer = 'mouse';
  stage.addEventListener('pointerdown', (event) => { lastPointer = event.pointerType; });
  stage.addEventListener('pointerup', (event) => {
    if (page.state !== 'running' || virtual || event.pointerType === 'mouse' ||
        volumePanel.contains(event.target)) {
      return;
    }
    if (tapTimer !== null) {
      clearTimeout(tapTimer);
      tapTimer = null;
      toggleFullscreen();
      return;
    }
    tapTimer = setTimeout(() => {
      tapTimer = null;
      if (page.state === 'running') {
        sendKey('Escape', true);
        sendKey('Escape', false);
      }
    }, 300);
  });

  // The audio context at the chip's own rate where the browser allows it; the browser then
  // converts to the device's rate, as SDL does for the window program.
  function makeContext() {
    try {
      return new AudioContext({ sampleRate: chipRate, latencyHint: 'interactive' });
    } catch {
      try {
        return new AudioContext({ latencyHint: 'interactive' });
      } catch {
        return null;
      }
    }
  }

  // The queue on the audio thread in a worklet; where there are none (a page over plain http
  // from another machine) the same queue on this thread, fed by a script processor.
  async function openSound(context) {
    const sound = { context, recorded: [], played: 0, setGain() {} };  // played: as last recorded
    const channel = new MessageChannel();
    if (context.audioWorklet && typeof AudioWorkletNode === 'function') {
      // A data URL, not a blob: a page opened from the disk has no origin a blob could share.
      const source = document.getElementById('sound-queue').textContent +
        document.getElementById('sound-worklet').textContent;
      await context.audioWorklet.addModule(
        `data:text/javascript;charset=utf-8,${encodeURIComponent(source)}`);
      const node = new AudioWorkletNode(context, 'varnsel-sound', {
        numberOfInputs: 0,
        outputChannelCount: [1],
        processorOptions: { sourceRate: chipRate, record: page.recordSound, gain: gain() },
      });
      node.port.onmessage = (event) => {
        sound.recorded.push(event.data.block);
        sound.played = event.data.played;
      };
      node.connect(context.destination);
      node.port.postMessage({ samples: channel.port1 }, [channel.port1]);
      sound.setGain = (value) => node.port.postMessage({ gain: value });
    } else if (typeof context.createScriptProcessor === 'function') {
      const queue = new VarnselSoundQueue(chipRate, context.sampleRate);
      queue.gain = gain();
      queue.listen(channel.port1);
      const node = context.createScriptProcessor(1024, 0, 1);
      node.onaudioprocess = (event) => {
        const out = event.outputBuffer.getChannelData(0);
        queue.fill(out);
        if (page.recordSound) {
          sound.recorded.push(out.slice());
          sound.played = queue.played;
        }
      };
      node.connect(context.destination);
      sound.node = node;  // kept from the collector while it plays
      sound.setGain = (value) => { queue.gain = value; };
    } else {
      throw new Error('this browser has neither audio worklets nor a script processor');
    }
    return { sound, port: channel.port2 };
  }

  const noSoundHere = 'No sound: this browser plays none for this page. Opened over https, or ' +
    'on the machine that serves it (localhost), it can.';
  let soundWatch = null;
  async function startLive() {
    if (page.state !== 'ready' && page.state !== 'ended') {
      return;
    }
    page.state = 'running';
    overlay.hidden = true;
    volumePanel.hidden = true;
    shareButton.hidden = false;
    page.clickTime = performance.now();
    Object.assign(page, { firstPaintTime: null, painted: 0, pictureSize: [0, 0], dry: 0,
      soundProblem: null });
    showStatus('');
    const context = makeContext();  // in the click itself: a browser starts sound only so
    let sound = null;
    let port = null;
    if (context === null) {
      page.soundProblem = 'No sound: this browser could not open an audio output.';
    } else {
      context.resume().catch(() => {});
      try {
        ({ sound, port } = await openSound(context));
      } catch (error) {
        console.warn(`Varnsel plays silent: ${error.message}`);
        context.close();
        page.soundProblem = noSoundHere;
      }
    }
    page.lastSound = sound;
    if (page.soundProblem !== null) {
      showStatus(page.soundProblem);
    } else {
      // A context the browser has not started a second after the click gets a line too.
      clearTimeout(soundWatch);
      soundWatch = setTimeout(() => {
        if (page.state === 'running' && page.lastSound === sound &&
            sound.context.state !== 'running') {
          page.soundProblem = 'No sound yet: the browser has not started it (is there a sound ' +
            'device, and may this page play sound?).';
          showStatus(page.soundProblem);
          sound.context.addEventListener('statechange', () => {
            if (sound.context.state === 'running' && page.lastSound === sound) {
              page.soundProblem = null;
              showStatus('');
            }
          });
        }
      }, 1000);
    }
    const live = { sound: port, trace: query.has('trace') };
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
    clearTimeout(tapTimer);
    tapTimer = null;
    page.state = 'ended';
    showStatus('');
    volumePanel.hidden = false;
    showOverlay('Watch it again', 'The show has ended.');
  }

  // The query names a moment with the capture program's options, each value taken as it is.
  const queryNames = ['until', 'esc', 'key', 'time-of-day'];
  const query = new URLSearchParams(window.location.search);
  const virtual = [...query.keys()].some((name) => queryNames.includes(name));

  function queryItems() {
    const items = [];
    for (const [name, value] of query) {
      if (!queryNames.includes(name)) {
        return { refusal: `the link asks for "${name.slice(0, 40)}", which is none of the ` +
          'page\'s (until, esc, key, time-of-day)' };
      }
      if (/[\u0000-\u001f\u007f-\u009f]/.test(value)) {
        return { refusal: `the value of ${name} holds a control character (a line break, a NUL ` +
          'or the like)' };
      }
      items.push(`--${name}`, value);
    }
    return { items };
  }

  // A link to the moment on show: the capture's options that replay it, as the query above
  // takes them; to the share sheet where the browser has one, else to the clipboard.
  const canShare = touch && !!navigator.share;
  shareButton.textContent = canShare ? 'Share' : 'Copy link';
  shareButton.addEventListener('click', () => {
    worker.postMessage({ moment: true });
    release();
  });
  function giveMoment({ items, refresh }) {
    const link = new URL(window.location.pathname, window.location.href);
    for (let i = 0; i < items.length; i += 2) {
      link.searchParams.append(items[i].slice(2), items[i + 1]);
    }
    link.search = link.search.replace(/%3A/g, ':');  // a query may hold it: the keys read better
    page.moment = { link: link.href, refresh };
    if (canShare) {
      navigator.share({ url: link.href }).catch(() => {});
      return;
    }
    Promise.resolve().then(() => navigator.clipboard.writeText(link.href)).then(
      () => showStatus('The link to this moment is copied.'),
      () => window.prompt('The link to this moment:', link.href));  // no clipboard here
  }

  function startVirtual() {
    const { items, refusal } = queryItems();
    if (refusal) {
      refuse(refusal);
      return;
    }
    page.state = 'running';
    virtualStart = performance.now();
    tellStage();
    worker.postMessage({ virtual: items });
  }

  // Offline and installable where the page is served: its files kept by the service worker,
  // once the machine has loaded them (so that it revalidates them rather than fetching twice).
  function keepForOffline() {
    if (inline === null && 'serviceWorker' in navigator && window.isSecureContext &&
        window.location.protocol !== 'file:') {
      navigator.serviceWorker.register('service-worker.js').catch((error) => {
        console.warn(`Varnsel is not kept for offline use: ${error.message}`);
      });
    }
  }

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
    if (data.traced) {
      page.trace.lines.push(...data.traced.lines);
      page.trace.sound.push(...data.traced.sound);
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
    if (data.moment) {
      giveMoment(data.moment);
    }
    if (data.progress) {
      virtualProgress(data.progress);
    }
    if (data.virtualDone) {
      virtualDone(data.virtualDone);
    }
    if (data.failed) {
      failed(data.failed);
    }
    if (data.ready) {
      keysTaken = new Set(data.ready.keys.split(','));
      keepForOffline();
      if (virtual) {
        startVirtual();
      } else {
        page.state = 'ready';
        startButton.disabled = false;
        startButton.focus();
      }
    }
  };

  if (virtual) {
    overlay.hidden = true;
    volumePanel.hidden = true;
  } else {
    startButton.textContent = touch ? 'Tap to start' : 'Click to start';
    note.textContent = liveWords();
    startButton.disabled = true;
    overlay.addEventListener('click', startLive);
    stage.addEventListener('dblclick', (event) => {
      if (event.target === canvas && lastPointer === 'mouse') {
        toggleFullscreen();
      }
    });
  }
  return page;
})();
