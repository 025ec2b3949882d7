// The optical link's view: a second view of the page at its own address
// ("#trasa", its settings after "?" as key=value pairs), in place of the
// demonstration. Its controls are built from the core's control table; the
// picture, the readouts, the description and every value's text come from
// the core (web/LinkCore.cpp). This only moves values between it and the page.
'use strict';

window.kvlLinkView = function (page) {
  const core = page.core;
  // The page's session: the functions that write a text write in its language.
  const session = page.session;
  const prefix = 'trasa';
  const $ = (id) => document.getElementById(id);
  // A core without the link's functions: no view, and no menu item for it.
  if (typeof core.linkUpdate !== 'function') {
    if ($('linkViewOpen')) $('linkViewOpen').hidden = true;
    return null;
  }
  const element = (tag, properties = {}, ...children) => {
    const e = document.createElement(tag);
    for (const [key, value] of Object.entries(properties)) {
      if (key.startsWith('aria-') || key === 'role' || key === 'for') e.setAttribute(key, value);
      else e[key] = value;
    }
    e.append(...children);
    return e;
  };

  // The settings' text of an address ("#trasa" or "#trasa?k=v&..."), or null
  // where the address is not the view's. As the demonstration's address: the
  // core takes each known key with a valid value and ignores the rest, so the
  // text is only bounded and decoded here.
  function settingsOf(hash) {
    const h = hash.startsWith('#') ? hash.slice(1) : hash;
    if (h !== prefix && !h.startsWith(prefix + '?')) return null;
    let text = h.slice(prefix.length + 1).slice(0, 2000);
    try { text = decodeURIComponent(text); } catch (e) { /* a broken escape: as written */ }
    return text;
  }
  const owns = (hash) => settingsOf(hash) !== null;

  // --- the view's elements ----------------------------------------------------
  const view = element('main', { id: 'linkView', hidden: true, className: 'link-view' });
  const title = element('h1', { id: 'linkTitle' });
  const back = element('button', { type: 'button', id: 'linkBack', className: 'link-back' });
  const canvas = element('canvas', { id: 'linkDrawing', role: 'img' });
  const description = element('p', { id: 'linkDescription', className: 'kvl-visually-hidden' });
  canvas.setAttribute('aria-describedby', 'linkDescription');
  const readoutsHeading = element('h2', { id: 'linkReadoutsHeading' });
  const readouts = element('ul', { id: 'linkReadouts', 'aria-labelledby': 'linkReadoutsHeading' });
  const verdict = element('p', { id: 'linkVerdict', role: 'status' });
  const announcement = element('div', { id: 'linkAnnouncement', className: 'kvl-visually-hidden',
    'aria-live': 'polite', 'aria-atomic': 'true' });
  const controlsHeading = element('h2', { id: 'linkControlsHeading' });
  const controls = element('div', { id: 'linkControls', className: 'grid link-grid', role: 'group',
    'aria-labelledby': 'linkControlsHeading' });
  const lessonsHeading = element('h2', { id: 'linkLessonsHeading' });
  const lessons = element('div', { id: 'linkLessons', className: 'link-lessons', role: 'group',
    'aria-labelledby': 'linkLessonsHeading' });
  const lessonSentence = element('p', { id: 'linkLessonSentence' });
  const savePng = element('button', { type: 'button', id: 'linkSavePng' });
  const saveSvg = element('button', { type: 'button', id: 'linkSaveSvg' });
  const saveCsv = element('button', { type: 'button', id: 'linkSaveCsv' });
  // The workbook, where the module was built with libxlsxwriter.
  const saveXlsx = core.linkWorkbook ? element('button', { type: 'button', id: 'linkSaveXlsx' }) : null;
  const status = element('p', { id: 'linkStatus', role: 'status' });
  view.append(
    element('div', { className: 'link-head' }, back, title),
    element('div', { className: 'link-drawing' }, canvas), description,
    element('div', { className: 'link-files' }, savePng, saveSvg, saveCsv, ...(saveXlsx ? [saveXlsx] : [])), status,
    element('section', { className: 'link-readouts' }, readoutsHeading, verdict, readouts),
    element('section', {}, lessonsHeading, lessons, lessonSentence),
    element('section', {}, controlsHeading, controls),
    announcement);
  $('main').after(view);

  // --- the controls from the core's table -------------------------------------
  let text = '';  // the settings as the address's text
  let built = null;  // key -> { row elements }
  let table = null;  // the controls' table (web/LinkCore.cpp's linkControls)
  function build() {
    table = core.linkControls(session);
    controls.replaceChildren();
    built = new Map();
    written.clear();
    for (const c of table) {
      const id = 'link-' + c.key;
      const label = element('label', { htmlFor: id, id: id + '-label', textContent: c.name });
      const output = element('output', { id: id + '-value', htmlFor: id });
      output.setAttribute('aria-live', 'off');
      let input, cell;
      if (c.kind === 'range') {
        input = element('input', { type: 'range', id, min: 0, max: c.max, step: 1 });
        // Page Up and Down move a tenth of the range, as the window's sliders do.
        input.addEventListener('keydown', (event) => {
          if (event.key !== 'PageUp' && event.key !== 'PageDown') return;
          event.preventDefault();
          const next = Math.min(c.max, Math.max(0, +input.value + (event.key === 'PageUp' ? 1 : -1) * c.pageStep));
          if (next !== +input.value) { input.value = next; change(c.key, next); }
        });
        const down = element('button', { type: 'button', className: 'step', textContent: '−', id: id + '-down' });
        const up = element('button', { type: 'button', className: 'step', textContent: '+', id: id + '-up' });
        down.setAttribute('aria-controls', id); up.setAttribute('aria-controls', id);
        down.dataset.step = '-1'; up.dataset.step = '1';
        cell = element('span', { className: 'stepper' }, down, input, up);
        input.addEventListener('input', () => change(c.key, +input.value));
        built.set(c.key, { input, output, down, up, label, kind: c.kind });
      } else if (c.kind === 'choice') {
        input = element('select', { id });
        c.options.forEach((name, i) => input.append(element('option', { value: i, textContent: name })));
        cell = input;
        input.addEventListener('change', () => change(c.key, +input.value));
        built.set(c.key, { input, output, label, kind: c.kind });
      } else {
        input = element('input', { type: 'text', id, maxLength: 32, inputMode: 'numeric', autocomplete: 'off',
          spellcheck: false });
        cell = input;
        input.addEventListener('input', () => {
          if (/^[01]{8,32}$/.test(input.value)) change(c.key, input.value);
        });
        built.set(c.key, { input, output, label, kind: c.kind });
      }
      input.setAttribute('aria-label', c.name);
      controls.append(label, cell, output);
    }
    setUpSteps();
  }
  function setUpSteps() {
    for (const button of controls.querySelectorAll('.step')) {
      let timer = 0;
      const input = $(button.getAttribute('aria-controls'));
      const step = () => {
        const next = Math.min(+input.max, Math.max(0, +input.value + +button.dataset.step));
        if (next === +input.value || input.disabled) return false;
        input.value = next;
        input.dispatchEvent(new Event('input', { bubbles: true }));
        return true;
      };
      const stop = () => { clearTimeout(timer); timer = 0; };
      button.addEventListener('pointerdown', (event) => {
        if (event.button !== 0) return;
        event.preventDefault();
        button.setPointerCapture && button.setPointerCapture(event.pointerId);
        if (!step()) return;
        const repeat = (delay) => { timer = setTimeout(() => { if (step()) repeat(80); }, delay); };
        repeat(500);
      });
      for (const kind of ['pointerup', 'pointercancel', 'lostpointercapture']) button.addEventListener(kind, stop);
      // Keys and assistive technology click without a pointer.
      button.addEventListener('click', (event) => { if (event.detail === 0) step(); });
      button.addEventListener('contextmenu', (event) => event.preventDefault());
    }
  }

  // --- the update ---------------------------------------------------------------
  const written = new Map();
  function write(target, property, value) {
    const key = target.id + ' ' + property;
    if (written.get(key) === value) return;
    written.set(key, value);
    if (property.startsWith('aria-')) target.setAttribute(property, value);
    else target[property] = value;
  }
  // The page's colour under the drawing: the core picks the picture's
  // colours for it as the window does for its theme (a dark page gets the
  // light paper), and the high-contrast ones under prefers-contrast: more.
  const media = (query) => (window.matchMedia ? window.matchMedia(query) : null);
  const dark = media('(prefers-color-scheme: dark)'), contrast = media('(prefers-contrast: more)');
  const panelColour = () => (dark && dark.matches ? 0x121212 : 0xffffff);
  for (const m of [dark, contrast]) if (m && m.addEventListener) m.addEventListener('change', () => { if (!view.hidden) update(); });
  let addressTimer = 0;
  let lastReadouts = '';
  function update() {
    computing();
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = Math.max(200, canvas.parentElement.clientWidth || 800);
    // A narrow screen (a phone) gets a tall drawing: the core puts the
    // three panels one above the other there.
    const cssHeight = cssWidth < 600 ? Math.round(cssWidth * 1.6)
      : Math.round(Math.min(Math.max(cssWidth * 0.62, 320), 640));
    const result = core.linkUpdate(session, text, cssWidth, cssHeight, panelColour(), !!(contrast && contrast.matches));
    text = result.text;
    const state = result.controls, values = state.values.split('\n');
    if (!built || built.size !== state.positions.length) build();
    table.forEach((c, i) => {
      const b = built.get(c.key), value = values[i], position = String(state.positions[i]);
      const enabled = state.enabled[i] === 1;
      // A choice shows its value in itself; its display gives what the
      // choice means at these settings, where the core has it.
      write(b.output, 'value', c.kind === 'range' ? value : '');
      if (c.kind !== 'bits' && document.activeElement !== b.input) write(b.input, 'value', position);
      else if (c.kind !== 'bits') b.input.value = position;
      else if (document.activeElement !== b.input) write(b.input, 'value', value);
      write(b.input, 'disabled', !enabled);
      if (b.down) { write(b.down, 'disabled', !enabled); write(b.up, 'disabled', !enabled); }
      if (c.kind === 'range') write(b.input, 'aria-valuetext', value);
    });
    if (result.readouts !== lastReadouts) {
      lastReadouts = result.readouts;
      const lines = result.readouts ? result.readouts.split('\n') : [];
      if (readouts.children.length !== lines.length) {
        readouts.replaceChildren(...lines.map((line) => element('li', { textContent: line })));
      } else {
        lines.forEach((line, i) => { if (readouts.children[i].textContent !== line) readouts.children[i].textContent = line; });
      }
    }
    write(verdict, 'textContent', result.verdict);
    write(description, 'textContent', result.description);
    write(canvas, 'aria-label', result.description);
    const width = Math.round(cssWidth * ratio), height = Math.round(cssHeight * ratio);
    if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
    canvas.style.height = cssHeight + 'px';
    painter.paint(canvas, result.scene, ratio);
    window.kvlLinkUpdates = (window.kvlLinkUpdates || 0) + 1;
    clearTimeout(addressTimer);
    addressTimer = setTimeout(() => {
      if (view.hidden) return;
      try { history.replaceState(null, '', '#' + prefix + '?' + text); } catch (e) { /* file:// in some browsers */ }
    }, 150);
    return result;
  }

  // Draws the core's scene (CSS pixels) on a context `ratio` device pixels a
  // pixel: each layer's areas, strokes (round joins and caps), marks and
  // labels, in that order, as the desktop draws it. A long polyline is
  // stroked in pieces of at most `piece` segments, each from where the last
  // ended (round caps there look as round joins): the browser rasterises a
  // long one, crossing itself in every pixel column, several times slower.
  const colour = (rgb) => '#' + rgb.toString(16).padStart(6, '0');
  const piece = 64;
  function strokes(context, n) {
    let style = -1, width = -1;
    for (let i = 0; i < n.length;) {
      const c = n[i], w = n[i + 1], count = n[i + 2];
      i += 3;
      if (count === 0) continue;
      if (c !== style) context.strokeStyle = colour(style = c);
      if (w !== width) context.lineWidth = width = w;
      for (let start = 0; start === 0 || start < count - 1; start += piece) {
        const end = Math.min(count, start + piece + 1);
        context.beginPath();
        context.moveTo(n[i + 2 * start], n[i + 2 * start + 1]);
        for (let j = start + 1; j < end; ++j) context.lineTo(n[i + 2 * j], n[i + 2 * j + 1]);
        context.stroke();
      }
      i += 2 * count;
    }
  }
  function fills(context, n) {
    let style = -1;
    for (let i = 0; i < n.length;) {
      const c = n[i], count = n[i + 1];
      i += 2;
      if (c !== style) context.fillStyle = colour(style = c);
      context.beginPath();
      for (let j = 0; j < count; ++j, i += 2) {
        if (j === 0) context.moveTo(n[i], n[i + 1]);
        else context.lineTo(n[i], n[i + 1]);
      }
      context.closePath();
      context.fill();
    }
  }
  const aligns = ['left', 'center', 'right'], baselines = ['top', 'middle', 'bottom'];
  let family = '';
  function drawLayer(context, layer) {
    context.lineCap = 'round';
    context.lineJoin = 'round';
    fills(context, layer.areas);
    strokes(context, layer.strokes);
    fills(context, layer.marks);
    if (!layer.texts && !layer.labels.length) return;
    if (!family) family = getComputedStyle(document.body).fontFamily;
    const texts = layer.texts.split('\n'), n = layer.labels;
    let font = '', fill = -1, align = -1, baseline = -1;
    for (let i = 0, k = 0; i < n.length; i += 6, ++k) {
      const anchor = n[i + 2], column = anchor % 3, row = (anchor - column) / 3;
      const f = (n[i + 4] ? 'bold ' : '') + n[i + 3] + 'px ' + family;
      if (f !== font) context.font = font = f;
      if (n[i + 5] !== fill) context.fillStyle = colour(fill = n[i + 5]);
      if (column !== align) context.textAlign = aligns[align = column];
      if (row !== baseline) context.textBaseline = baselines[baseline = row];
      context.fillText(texts[k], n[i], n[i + 1]);
    }
  }
  // The whole scene at once (the saved picture).
  function draw(context, scene, ratio) {
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = colour(scene.background);
    context.fillRect(0, 0, context.canvas.width, context.canvas.height);
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    for (const layer of scene.layers) drawLayer(context, layer);
  }
  // The view's drawing, redrawn in part: a panel is drawn anew (in its box)
  // only when one of its layers' hashes changes. A panel with a layer over it
  // (the signals: the received line; the plane: the present link) keeps its
  // own layer on a canvas of its own (its box, in device pixels), drawn anew
  // only when that changes: the sent signal with the pattern, the rate or the
  // source, the plane's background with the fibre, the wavelength, the
  // source or the power. The layer over it is drawn over that canvas's copy.
  const painter = (() => {
    let key = '', kept = [], shown = [];
    return {
      paint(target, scene, ratio) {
        const size = [target.width, target.height, ratio, scene.background, ...scene.boxes].join();
        const context = target.getContext('2d');
        if (size !== key) {
          key = size;
          kept = [0, 1, 2].map(() => ({ canvas: null, hash: NaN }));
          shown = ['', '', ''];
          family = '';
          context.setTransform(1, 0, 0, 1, 0, 0);
          context.fillStyle = colour(scene.background);
          context.fillRect(0, 0, target.width, target.height);
        }
        for (let p = 0; p < 3; ++p) {
          const own = scene.layers.find((l) => l.panel === p && !l.over);
          const over = scene.layers.find((l) => l.panel === p && l.over);
          const hashes = own.hash + ' ' + (over ? over.hash : '');
          if (shown[p] === hashes) continue;
          shown[p] = hashes;
          // The panel's box in whole device pixels, around it.
          const b = scene.boxes.subarray(4 * p, 4 * p + 4);
          const x0 = Math.floor(b[0] * ratio), y0 = Math.floor(b[1] * ratio);
          const w = Math.ceil((b[0] + b[2]) * ratio) - x0, h = Math.ceil((b[1] + b[3]) * ratio) - y0;
          const clear = (c, x, y) => {
            c.setTransform(1, 0, 0, 1, 0, 0);
            c.fillStyle = colour(scene.background);
            c.fillRect(x, y, w, h);
          };
          context.save();
          context.beginPath();
          context.rect(x0, y0, w, h);
          context.clip();
          if (!over) {
            clear(context, x0, y0);
            context.setTransform(ratio, 0, 0, ratio, 0, 0);
            drawLayer(context, own);
          } else {
            const k = kept[p];
            if (own.hash !== k.hash) {
              k.hash = own.hash;
              k.canvas = k.canvas || document.createElement('canvas');
              if (k.canvas.width !== w || k.canvas.height !== h) { k.canvas.width = w; k.canvas.height = h; }
              const c = k.canvas.getContext('2d');
              clear(c, 0, 0);
              c.setTransform(ratio, 0, 0, ratio, -x0, -y0);
              drawLayer(c, own);
            }
            context.setTransform(1, 0, 0, 1, 0, 0);
            context.drawImage(k.canvas, x0, y0);
            context.setTransform(ratio, 0, 0, ratio, 0, 0);
            drawLayer(context, over);
          }
          context.restore();
        }
      },
    };
  })();

  let announceTimer = 0;
  // A drag gives input faster than the frames, or several in one frame: the
  // link is computed at most once a frame while a pointer is down. A change
  // while no computation is that frame's is computed and drawn at once; one
  // after it waits for the next animation frame, which computes the last
  // settings (every change reaches a painted frame, the last one always, at
  // the latest when the pointer is let go). Keys and everything else are
  // computed at once.
  let busy = false, waiting = false, frameAsked = false, computed = -Infinity, pressed = 0;
  controls.addEventListener('pointerdown', () => { pressed = 1; });
  for (const kind of ['pointerup', 'pointercancel']) {
    window.addEventListener(kind, () => { pressed = 0; if (waiting) update(); }, true);
  }
  function computing() {
    waiting = false;
    busy = true;
    computed = performance.now();
    if (!frameAsked) { frameAsked = true; requestAnimationFrame(frame); }
  }
  function frame(start) {
    frameAsked = false;
    if (!waiting) { busy = false; return; }
    // Computed in this frame already (before its animation frames): the next.
    if (computed >= start) { frameAsked = true; requestAnimationFrame(frame); return; }
    update();
  }
  function changed() {
    if (busy && pressed) waiting = true;
    else update();
  }
  function change(key, value) {
    text = core.linkWithControl(text, key, value);
    changed();
    const b = built.get(key);
    clearTimeout(announceTimer);
    announceTimer = setTimeout(() => {
      const valueText = b.input.tagName === 'SELECT' ? b.input.selectedOptions[0].textContent : b.output.value;
      announcement.textContent = [b.label.textContent + ', ' + valueText, verdict.textContent].join(', ');
    }, 700);
    lessonSentence.textContent = '';
  }

  // --- lessons, files, language ------------------------------------------------
  function buildLessons() {
    lessons.replaceChildren();
    const list = core.linkLessons(session);
    lessons.parentElement.hidden = list.length === 0;
    list.forEach((lesson) => {
      const button = element('button', { type: 'button', className: 'lesson', textContent: lesson.name });
      button.addEventListener('click', () => {
        text = lesson.text;
        update();
        lessonSentence.textContent = lesson.sentence;
        announcement.textContent = lesson.name + '. ' + lesson.sentence;
      });
      lessons.append(button);
    });
  }
  function download(name, type, content) {
    const url = URL.createObjectURL(new Blob([content], { type }));
    const a = element('a', { href: url, download: name });
    document.body.append(a); a.click(); a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }
  // The saved pictures as the window saves them: the drawing as shown, the
  // caption with the settings and the readouts below it.
  const captionFont = { size: 13, lineHeight: 17, ascent: 13, margin: 6 };
  function caption(width) {
    const context = document.createElement('canvas').getContext('2d');
    context.font = captionFont.size + 'px "DejaVu Sans", sans-serif';
    return core.linkCaptionLines(session, text, width, captionFont.margin, (t) => Math.ceil(context.measureText(t).width));
  }
  function pictureCanvas() {
    const width = canvas.clientWidth, height = canvas.clientHeight;
    const lines = caption(width);
    const band = lines.length ? lines.length * captionFont.lineHeight + 2 * captionFont.margin : 0;
    const picture = element('canvas', { width, height: height + band });
    const context = picture.getContext('2d');
    const scene = core.linkUpdate(session, text, width, height, panelColour(), !!(contrast && contrast.matches)).scene;
    context.fillStyle = colour(scene.background);
    context.fillRect(0, 0, width, height + band);
    draw(context, scene, 1);
    context.setTransform(1, 0, 0, 1, 0, 0);
    const labelled = scene.layers.find((layer) => layer.labels.length);
    context.fillStyle = colour(labelled ? labelled.labels[5] : 0);
    context.font = captionFont.size + 'px "DejaVu Sans", sans-serif';
    context.textAlign = 'left';
    context.textBaseline = 'alphabetic';
    lines.forEach((line, i) => context.fillText(line, captionFont.margin,
      height + captionFont.margin + i * captionFont.lineHeight + captionFont.ascent));
    return picture;
  }
  const pngOf = (picture) => new Promise((resolve, reject) =>
    picture.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('toBlob'))), 'image/png'));
  const savePicture = () => pngOf(pictureCanvas()).then((blob) => download('optická-trasa.png', 'image/png', blob));
  const saveSvgFile = () => {
    const width = canvas.clientWidth, height = canvas.clientHeight;
    download('optická-trasa.svg', 'image/svg+xml',
      core.linkSvg(session, text, width, height, panelColour(), !!(contrast && contrast.matches), caption(width),
        captionFont.lineHeight, captionFont.ascent, captionFont.size, captionFont.margin));
  };
  const saveCsvFile = () => download('optická-trasa.csv', 'text/csv', core.linkCsv(session, text));
  savePng.addEventListener('click', savePicture);
  saveSvg.addEventListener('click', saveSvgFile);
  saveCsv.addEventListener('click', saveCsvFile);
  if (saveXlsx) {
    saveXlsx.addEventListener('click', () => download('optická-trasa.xlsx',
      'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', core.linkWorkbook(session, text)));
  }

  // While the view is shown, the menu bar's commands and keys act on it: the
  // pictures, the data, the link, the copied picture and the reset are the
  // view's (the page's own handlers do not run).
  async function copyAddress() {
    const address = window.location.href.split('#')[0] + '#' + prefix + '?' + text;
    try { history.replaceState(null, '', address); } catch (e) { /* file:// */ }
    try {
      if (!navigator.clipboard || !navigator.clipboard.writeText) throw new Error('no clipboard');
      await navigator.clipboard.writeText(address);
      status.textContent = page.tr('kLinkCopied') + ' ' + address;
    } catch (e) {
      status.textContent = page.tr('kLinkCopyFailed') + ' ' + address;
    }
  }
  async function copyPicture() {
    try {
      if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') {
        status.textContent = page.tr('kCopyNotAllowed');
        return;
      }
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': pngOf(pictureCanvas()) })]);
      status.textContent = page.tr('kPictureCopied');
    } catch (e) {
      status.textContent = page.tr('kCopyFailed');
    }
  }
  function reset() { text = ''; update(); lessonSentence.textContent = ''; }
  const commands = { savePng: savePicture, saveSvg: saveSvgFile, exportData: saveCsvFile, copyLink: copyAddress,
    copyPicture, reset, resetButton: reset };
  document.addEventListener('click', (event) => {
    const target = event.target.closest && event.target.closest('button');
    if (view.hidden || !target || !commands[target.id]) return;
    event.stopImmediatePropagation();
    event.preventDefault();
    page.closeMenus();
    commands[target.id]();
  }, true);
  document.addEventListener('keydown', (event) => {
    if (view.hidden || !event.ctrlKey) return;
    const command = !event.shiftKey && (event.key === 'e' || event.key === 'E') ? saveCsvFile
      : !event.shiftKey && (event.key === 'r' || event.key === 'R') ? reset
        : event.shiftKey && event.code === 'KeyC' ? copyPicture : null;
    if (!command) return;
    event.stopImmediatePropagation();
    event.preventDefault();
    command();
  }, true);
  function language() {
    const t = core.linkTexts(session);
    write(title, 'textContent', t.title);
    write(back, 'textContent', t.back);
    write(readoutsHeading, 'textContent', t.readouts);
    write(controlsHeading, 'textContent', t.controls);
    write(lessonsHeading, 'textContent', t.lessons);
    write(savePng, 'textContent', page.tr('kSavePng'));
    write(saveSvg, 'textContent', page.tr('kSaveSvg'));
    write(saveCsv, 'textContent', page.tr('kExportData').replace(/…$/, ''));
    if (saveXlsx) write(saveXlsx, 'textContent', page.tr('kExportData').replace(/…$/, '') + ' (XLSX)');
    const open = $('linkViewOpen');
    if (open) open.textContent = t.menu;
    built = null;
    buildLessons();
    if (!view.hidden) update();
  }

  // --- showing the view -----------------------------------------------------
  function show(settings) {
    text = settings;
    $('main').hidden = true;
    view.hidden = false;
    document.title = core.linkTexts(session).title;
    update();
  }
  function hide() {
    view.hidden = true;
    $('main').hidden = false;
    document.title = page.tr('kTitle');
    page.update();
  }
  function follow() {
    const settings = settingsOf(window.location.hash);
    if (settings !== null) { if (view.hidden || settings !== text) show(settings); } else if (!view.hidden) hide();
  }
  let opened = false;  // the view was opened from the page: back is the history's
  window.addEventListener('hashchange', follow);
  back.addEventListener('click', () => {
    if (opened) { opened = false; history.back(); } else { hide(); try { history.replaceState(null, '', '#' + page.link()); } catch (e) { /* file:// */ } }
  });
  function open() {
    page.closeMenus();
    opened = true;
    window.location.hash = prefix + (text ? '?' + text : '');
    follow();
    title.focus && (title.tabIndex = -1, title.focus());
  }
  view.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !document.querySelector('details.menu[open]')) back.click();
  });

  return {
    owns,
    shown: () => !view.hidden,
    language,
    open,
    start() {
      const b = $('linkViewOpen');
      if (b) b.addEventListener('click', open);
      follow();
    },
    update: () => (view.hidden ? null : update()),
  };
};
