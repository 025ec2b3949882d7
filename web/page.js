// The page: native controls, the canvas and the menus around the core
// (KvlCore, the C++ core compiled to WebAssembly). Every number, text and
// rule comes from the core; this only moves values between it and the page.
'use strict';

(async function () {
  const data = KVL_DATA;
  const texts = data.texts;
  const core = await KvlCore();
  for (const [czech, english] of Object.entries(data.english)) core.setTranslation(czech, english);
  const ranges = core.ranges();
  const $ = (id) => document.getElementById(id);
  const storage = (() => { try { return window.localStorage; } catch (e) { return null; } })();
  const remember = (key, value) => { try { storage && storage.setItem(key, value); } catch (e) { /* private mode */ } };
  const recalled = (key) => { try { return storage ? storage.getItem(key) : null; } catch (e) { return null; } };

  // A menu text without its mnemonic marker and the dots of a dialog.
  const plain = (text) => text.replace(/&(.)/g, '$1');
  const tr = (name) => plain(core.tr(texts[name]));

  // --- the controls ---------------------------------------------------------
  const sliders = {
    sinusoidCount: ranges.sinusoidCount, fibre: ranges.fibre, from: ranges.wavelength,
    to: ranges.wavelength, pulse: ranges.pulse, graphScale: ranges.graphScale,
  };
  for (const [id, [low, high]] of Object.entries(sliders)) {
    const slider = $(id);
    slider.min = low; slider.max = high; slider.step = 1;
  }
  ranges.materials.forEach((name, i) => {
    const option = document.createElement('option');
    option.value = i; option.textContent = name;
    $('material').append(option);
  });

  let situation = core.startSituation();
  situation.glassModel = recalled('kvl-model') === '1' ? 1 : 0;
  const hash = window.location.hash;
  if (hash.length > 1) situation = core.fromLink(hash.slice(1), situation);
  let shown = null;  // the situation the page shows

  function showSituation(s) {
    $('modeSinusoids').checked = s.mode === 0;
    $('modeBinary').checked = s.mode !== 0;
    $('sinusoidCount').value = s.sinusoidCount;
    $('signal').value = s.signal;
    $('fibre').value = s.fibre;
    $('from').value = s.from;
    $('to').value = s.to;
    $('lock').checked = s.lock;
    $('to').disabled = s.lock;
    $('material').value = s.material;
    $('pulse').value = s.pulse;
    $('graphScale').value = s.graphScale;
    $('modelCauchy').checked = s.glassModel !== 1;
    $('modelSellmeier').checked = s.glassModel === 1;
  }

  function readControls() {
    return {
      mode: $('modeBinary').checked ? 1 : 0,
      sinusoidCount: +$('sinusoidCount').value,
      signal: $('signal').value,
      fibre: +$('fibre').value,
      from: +$('from').value,
      to: +$('to').value,
      lock: $('lock').checked,
      material: +$('material').value,
      pulse: +$('pulse').value,
      graphScale: +$('graphScale').value,
      glassModel: $('modelSellmeier').checked ? 1 : 0,
    };
  }

  // --- the drawing ----------------------------------------------------------
  const canvas = $('drawing');
  const formula = (() => {
    const f = core.formulaPicture();
    const picture = document.createElement('canvas');
    picture.width = f.width; picture.height = f.height;
    if (f.width > 0) {
      const context = picture.getContext('2d');
      const image = context.createImageData(f.width, f.height);
      for (let i = 0; i < f.rgb.length; ++i) {
        const c = f.rgb[i];
        image.data.set([(c >> 16) & 255, (c >> 8) & 255, c & 255, 255], 4 * i);
      }
      context.putImageData(image, 0, 0);
    }
    return picture;
  })();

  // Draws the core's scene on a 2D context of width x height pixels: every
  // stroke with its pen width and round caps, odd widths on pixel centres.
  // paper: the background; withFormula false leaves the formula picture to
  // the page (#formulaBox).
  function drawScene(context, result, width, height, panelWidth, paper = '#fff', withFormula = true) {
    const k = width / (panelWidth * result.scale);
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = paper;
    context.fillRect(0, 0, width, height);
    context.setTransform(k, 0, 0, k, 0, 0);
    if (result.formula && withFormula && formula.width > 0) {
      context.imageSmoothingEnabled = true;
      context.drawImage(formula, 0, 0, formula.width * result.scale, formula.height * result.scale);
    }
    context.lineCap = 'round';
    context.lineJoin = 'round';
    const n = result.scene;
    for (let i = 0; i < n.length;) {
      const colour = n[i], width = n[i + 1], count = n[i + 2];
      i += 3;
      const half = width % 2 === 1 ? 0.5 : 0;
      context.strokeStyle = '#' + colour.toString(16).padStart(6, '0');
      context.lineWidth = width;
      context.beginPath();
      // A segment that starts where the last one ended continues its line:
      // with round caps and joins the stroke covers the same pixels, and the
      // canvas has far fewer subpaths to stroke.
      let lastX = NaN, lastY = NaN;
      for (let j = 0; j < count; ++j, i += 4) {
        if (n[i] !== lastX || n[i + 1] !== lastY) context.moveTo(n[i] + half, n[i + 1] + half);
        lastX = n[i + 2]; lastY = n[i + 3];
        context.lineTo(lastX + half, lastY + half);
      }
      context.stroke();
    }
  }

  $('formulaBox').append(formula);
  // The drawing's paper: white, or under a dark scheme the light paper the
  // window keeps for its traces under a dark desktop theme.
  const darkScheme = window.matchMedia ? window.matchMedia('(prefers-color-scheme: dark)') : null;
  const drawingPaper = () => (darkScheme && darkScheme.matches ? '#f6f5f4' : '#fff');
  if (darkScheme && darkScheme.addEventListener) darkScheme.addEventListener('change', () => update());

  // --- the update -------------------------------------------------------------
  let linkTimer = 0;
  let frameRequested = false;
  // The page's texts as last written: a drag changes few of them, and a
  // write of the same text still costs the browser a style and layout pass.
  const written = new Map();
  function write(id, property, text) {
    const key = id + ' ' + property;
    if (written.get(key) === text) return;
    written.set(key, text);
    const element = $(id);
    if (property === 'aria-label') element.setAttribute(property, text);
    else element[property] = text;
  }
  function update() {
    const s = readControls();
    situation = s;
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = canvas.clientWidth || ranges.panelWidth;
    const width = Math.max(1, Math.round(cssWidth * ratio));
    const height = Math.max(1, Math.round(width * ranges.panelHeight / ranges.panelWidth));
    const result = core.update(s, width, height);
    const d = result.displays;
    write('sinusoidCountValue', 'value', d.sinusoidCount);
    write('fibreValue', 'value', d.fibreLength);
    write('fromValue', 'value', d.wavelengthFrom);
    write('toValue', 'value', d.wavelengthTo);
    write('cauchyBValue', 'value', d.cauchyB);
    write('pulseValue', 'value', d.pulseLength);
    write('graphScaleValue', 'value', d.graphScale);
    write('pulse', 'disabled', !result.binaryControls);
    write('graphScale', 'disabled', !result.binaryControls);
    write('measurements', 'textContent', result.measurements);
    write('drawing', 'aria-label', result.description);
    // The reference's legend, shown with the reference's demonstration.
    const legend = core.hasReference() ? core.referenceLegend(s) : '';
    write('referenceText', 'textContent', legend);
    write('referenceLegend', 'hidden', !legend);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width; canvas.height = height;
    }
    // A drawing narrower than the window's leaves the formula picture to the
    // page beside it, at its own size, rather than shrink it over the traces.
    const formulaApart = cssWidth < ranges.panelWidth;
    write('formulaBox', 'hidden', !(result.formula && formulaApart));
    drawScene(canvas.getContext('2d'), result, width, height, ranges.panelWidth, drawingPaper(), !formulaApart);
    shown = s;
    window.kvlUpdates = (window.kvlUpdates || 0) + 1;
    if (window.kvlFirstPicture === undefined) window.kvlFirstPicture = performance.now();
    // The address follows the settings (a link copied from it shares them).
    clearTimeout(linkTimer);
    linkTimer = setTimeout(() => {
      try { history.replaceState(null, '', '#' + core.link(situation)); } catch (e) { /* file:// in some browsers */ }
    }, 150);
  }
  window.kvlUpdate = update;

  // --- texts in the page's language ----------------------------------------
  function applyLanguage(english) {
    core.setEnglish(english);
    document.documentElement.lang = english ? 'en' : 'cs';
    $('czech').checked = !english;
    $('english').checked = english;
    for (const element of document.querySelectorAll('[data-text]')) {
      const text = tr(element.dataset.text);
      if (element.tagName === 'SPAN' || element.tagName === 'LABEL' || element.tagName === 'LEGEND' ||
          element.tagName === 'H1' || element.tagName === 'BUTTON' || element.tagName === 'SUMMARY')
        element.textContent = text.replace(/…$/, element.tagName === 'BUTTON' ? '…' : '');
    }
    for (const element of document.querySelectorAll('[data-label]'))
      element.setAttribute('aria-label', core.accessibleName(texts[element.dataset.label]));
    document.title = tr('kTitle');
    nameStepButtons();
    const scenes = $('scenesMenu');
    for (const old of scenes.querySelectorAll('.scene')) old.remove();
    core.sceneList().forEach((scene, i) => {
      const button = document.createElement('button');
      button.className = 'scene'; button.textContent = scene.name; button.title = scene.help;
      button.addEventListener('click', () => { closeMenus(); showSituation(core.sceneSituation(i, readControls())); update(); });
      scenes.append(button);
    });
    update();
  }
  const chosen = recalled('kvl-language');
  const english = chosen ? chosen === 'en' : core.englishForLocale(navigator.language || '');

  // --- the step buttons: − and + beside each slider ---------------------------
  // A tap, a click, Enter or Space moves the slider by one step; held down,
  // the button repeats after a pause. Each is disabled with its slider.
  function stepSlider(slider, direction) {
    const low = +slider.min, high = +slider.max;
    const next = Math.min(high, Math.max(low, +slider.value + direction * (+slider.step || 1)));
    if (next === +slider.value || slider.disabled) return false;
    slider.value = next;
    slider.dispatchEvent(new Event('input', { bubbles: true }));
    return true;
  }
  function setUpStepButtons() {
    for (const button of document.querySelectorAll('button.step')) {
      const slider = $(button.getAttribute('aria-controls'));
      const direction = +button.dataset.step;
      let timer = 0;
      const stop = () => { clearTimeout(timer); clearInterval(timer); timer = 0; };
      button.addEventListener('pointerdown', (event) => {
        if (event.button !== 0) return;
        event.preventDefault();  // no focus change, no text selection, no emulated mouse
        try { button.setPointerCapture(event.pointerId); } catch (e) { /* not captured */ }
        stop();
        stepSlider(slider, direction);
        timer = setTimeout(() => {
          timer = setInterval(() => { if (!stepSlider(slider, direction)) stop(); }, 60);
        }, 400);
      });
      for (const kind of ['pointerup', 'pointercancel', 'lostpointercapture']) button.addEventListener(kind, stop);
      button.addEventListener('contextmenu', (event) => event.preventDefault());
      // From the keyboard (a click without a pointer press): one step.
      button.addEventListener('click', (event) => { if (event.detail === 0) stepSlider(slider, direction); });
      const follow = () => { button.disabled = slider.disabled; if (slider.disabled) stop(); };
      new MutationObserver(follow).observe(slider, { attributes: true, attributeFilter: ['disabled'] });
      follow();
    }
  }
  function nameStepButtons() {
    for (const button of document.querySelectorAll('button.step')) {
      const slider = $(button.getAttribute('aria-controls'));
      const text = tr(+button.dataset.step < 0 ? 'kStepDown' : 'kStepUp');
      button.setAttribute('aria-label', slider.getAttribute('aria-label') + ', ' + text);
      button.title = button.getAttribute('aria-label');
    }
  }
  setUpStepButtons();

  // --- input ------------------------------------------------------------------
  // Page keys a tenth of the range, as on the desktop; arrows, Home and End as
  // the browser has them.
  for (const id of Object.keys(sliders)) {
    const slider = $(id);
    slider.addEventListener('keydown', (event) => {
      if (event.key !== 'PageUp' && event.key !== 'PageDown') return;
      event.preventDefault();
      const low = +slider.min, high = +slider.max;
      const step = core.pageStep(low, high);
      slider.value = Math.min(high, Math.max(low, +slider.value + (event.key === 'PageUp' ? step : -step)));
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    });
  }
  for (const id of ['sinusoidCount', 'fibre', 'pulse', 'graphScale', 'material', 'signal'])
    $(id).addEventListener('input', update);
  $('material').addEventListener('change', update);
  $('from').addEventListener('input', () => {
    const p = core.coupleLower(shown || situation, +$('from').value, +$('to').value);
    $('from').value = p.from; $('to').value = p.to;
    update();
  });
  $('to').addEventListener('input', () => {
    const p = core.coupleUpper(+$('from').value, +$('to').value);
    $('from').value = p.from; $('to').value = p.to;
    update();
  });
  $('lock').addEventListener('change', () => { $('to').disabled = $('lock').checked; update(); });
  for (const id of ['modeSinusoids', 'modeBinary']) $(id).addEventListener('change', update);
  for (const id of ['modelCauchy', 'modelSellmeier'])
    $(id).addEventListener('change', () => { remember('kvl-model', $('modelSellmeier').checked ? '1' : '0'); update(); });
  for (const id of ['czech', 'english'])
    $(id).addEventListener('change', () => { remember('kvl-language', $('english').checked ? 'en' : 'cs'); applyLanguage($('english').checked); });

  // --- menus -----------------------------------------------------------------
  function closeMenus() { for (const menu of document.querySelectorAll('.menu[open]')) menu.open = false; }
  document.addEventListener('click', (event) => {
    for (const menu of document.querySelectorAll('.menu[open]')) if (!menu.contains(event.target)) menu.open = false;
  });
  function download(name, type, content) {
    const url = URL.createObjectURL(new Blob([content], { type }));
    const a = document.createElement('a');
    a.href = url; a.download = name;
    document.body.append(a); a.click(); a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }
  // The caption below a saved picture, in the page's font.
  const captionFont = { size: 13, lineHeight: 17, ascent: 13, margin: 6 };
  function caption(width) {
    const context = document.createElement('canvas').getContext('2d');
    context.font = captionFont.size + 'px "DejaVu Sans", sans-serif';
    return core.captionLines(readControls(), width, captionFont.margin, (text) => Math.ceil(context.measureText(text).width));
  }
  // The picture as the window saves it: the drawing at its start size with
  // the caption below.
  function pictureCanvas() {
    const width = ranges.panelWidth, height = ranges.panelHeight;
    const lines = caption(width);
    const band = lines.length ? lines.length * captionFont.lineHeight + 2 * captionFont.margin : 0;
    const picture = document.createElement('canvas');
    picture.width = width; picture.height = height + band;
    const context = picture.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, width, height + band);
    drawScene(context, core.update(readControls(), width, height), width, height, width);
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = '#000';
    context.font = captionFont.size + 'px "DejaVu Sans", sans-serif';
    lines.forEach((line, i) => context.fillText(line, captionFont.margin, height + captionFont.margin + i * captionFont.lineHeight + captionFont.ascent));
    return picture;
  }
  const pngOf = (picture) => new Promise((resolve, reject) =>
    picture.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('toBlob'))), 'image/png'));
  $('savePng').addEventListener('click', () => {
    closeMenus();
    pngOf(pictureCanvas()).then((blob) => download('disperze.png', 'image/png', blob));
  });
  // "Kopírovat obrázek": the PNG onto the clipboard through the Clipboard
  // API, where the browser lets the page write pictures (a secure context,
  // ClipboardItem, the user's permission); else it says so.
  async function copyPicture() {
    closeMenus();
    if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') {
      $('status').textContent = tr('kCopyNotAllowed');
      return;
    }
    try {
      // The item is made at once, within the key press or click that asked
      // for it; the picture follows as a promise.
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': pngOf(pictureCanvas()) })]);
      $('status').textContent = tr('kPictureCopied');
    } catch (e) {
      $('status').textContent = tr('kCopyFailed');
    }
  }
  $('copyPicture').addEventListener('click', copyPicture);
  $('saveSvg').addEventListener('click', () => {
    closeMenus();
    const width = ranges.panelWidth, height = ranges.panelHeight;
    download('disperze.svg', 'image/svg+xml', core.svg(readControls(), width, height, caption(width),
      captionFont.lineHeight, captionFont.ascent, captionFont.size, captionFont.margin));
  });
  function exportData() { closeMenus(); download('disperze.csv', 'text/csv', core.csv(readControls())); }
  $('exportData').addEventListener('click', exportData);
  $('copyLink').addEventListener('click', async () => {
    closeMenus();
    const address = window.location.href.split('#')[0] + '#' + core.link(readControls());
    try { history.replaceState(null, '', address); } catch (e) { /* kept in the status line */ }
    try { await navigator.clipboard.writeText(address); } catch (e) { /* no clipboard: the address bar has it */ }
    $('status').textContent = tr('kLinkCopied') + ' ' + address;
  });
  // The reference (Ctrl+K): the output trace kept and drawn behind the live
  // one; "Výchozí nastavení" lets it go, as in the window.
  function keepReference(keep) {
    if (keep) core.keepReference(readControls());
    else core.clearReference();
    $('referenceKept').checked = core.hasReference();
    update();
  }
  $('referenceKept').addEventListener('change', () => { closeMenus(); keepReference($('referenceKept').checked); });
  function reset() {
    closeMenus();
    const start = core.startSituation();
    start.glassModel = readControls().glassModel;
    showSituation(start);
    keepReference(false);
  }
  $('reset').addEventListener('click', reset);
  function fullScreen() {
    closeMenus();
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
  }
  $('fullScreen').addEventListener('click', fullScreen);
  $('measurementsShown').addEventListener('change', () => {
    $('measurements').hidden = !$('measurementsShown').checked;
    remember('kvl-measurements', $('measurementsShown').checked ? '1' : '0');
  });
  function showDialog(html) {
    closeMenus();
    $('dialogBody').innerHTML = html;
    $('dialog').showModal();
  }
  const escaped = (text) => text.replace(/[&<>"']/g, (c) => '&#' + c.charCodeAt(0) + ';');
  function help() { showDialog(core.helpHtml()); }
  // The keys, as the window lists them: the menu commands with a key, in the
  // order of the menus, then the keys of the controls (the window's list,
  // without the keys of its menu bar, which the page does not have).
  function shortcuts() {
    const rows = [];
    for (const item of document.querySelectorAll('#menubar [data-keys]')) {
      const text = item.querySelector('[data-text]') || item;
      rows.push([item.dataset.keys, text.textContent]);
    }
    for (const [keys, action] of data.otherKeys)
      if (keys !== 'F10' && !keys.startsWith('Alt')) rows.push([core.tr(keys), core.tr(action)]);
    showDialog('<h2>' + escaped(tr('kShortcutsTitle')) + '</h2><table class="keys">' +
      rows.map(([keys, action]) => '<tr><th scope="row">' + escaped(keys) + '</th><td>' + escaped(action) + '</td></tr>').join('') +
      '</table>');
  }
  $('helpShortcuts').addEventListener('click', shortcuts);
  $('helpModel').addEventListener('click', help);
  $('about').addEventListener('click', () => showDialog('<h2>' + escaped(tr('kProgramName')) + ' ' + escaped(data.version) +
    '</h2><p>' + escaped(tr('kProgramPurpose')) + '</p><p>© 2026 Projekt KVL</p>'));
  document.addEventListener('keydown', (event) => {
    if (event.key === 'F1') { event.preventDefault(); help(); }
    else if (event.key === 'F11') { event.preventDefault(); fullScreen(); }
    else if (event.ctrlKey && !event.shiftKey && (event.key === 'e' || event.key === 'E')) { event.preventDefault(); exportData(); }
    else if (event.ctrlKey && !event.shiftKey && (event.key === 'm' || event.key === 'M')) {
      event.preventDefault(); $('measurementsShown').click();
    } else if (event.ctrlKey && !event.shiftKey && (event.key === 'k' || event.key === 'K')) {
      event.preventDefault(); keepReference(!core.hasReference());
    } else if (event.ctrlKey && !event.shiftKey && (event.key === 'r' || event.key === 'R')) {
      event.preventDefault(); reset();
    } else if (event.ctrlKey && event.shiftKey && event.code === 'KeyC') {
      event.preventDefault(); copyPicture();
    } else if (event.key === 'Escape') closeMenus();
  });
  window.addEventListener('resize', () => {
    if (frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(() => { frameRequested = false; update(); });
  });
  window.addEventListener('hashchange', () => {
    if (window.location.hash.length > 1 && window.location.hash.slice(1) !== core.link(readControls())) {
      showSituation(core.fromLink(window.location.hash.slice(1), readControls())); update();
    }
  });

  showSituation(situation);
  $('measurementsShown').checked = recalled('kvl-measurements') === '1';
  $('measurements').hidden = !$('measurementsShown').checked;
  applyLanguage(english);
  window.kvlReady = true;
})().catch((error) => {
  console.error(error);
  document.body.insertAdjacentText('afterbegin', String(error));
});
