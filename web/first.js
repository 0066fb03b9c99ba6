// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The first view: the load view's elements come as markup that the build drew with the binding
// itself, so this script only adds the faces, scales the window, and shows it once its pictures
// are loaded. The binding and its module, kept as text until then, start just after that frame.
// The build's own run of the page has no markup yet: the binding then starts at once and draws it.
'use strict';

(function () {
  // The faces from their bytes: known at once, so that the first layout sets every caption in
  // them and never in a face of the system's.
  for (const face of FACES) {
    const text = atob(face.data), bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    document.fonts.add(new FontFace('SimSans', bytes, {weight: face.weight, style: face.style}));
  }

  const $ = (id) => document.getElementById(id);
  const root = document.documentElement;
  // Inserted as a script of its own, it runs as the policy allows the page's own scripts. A
  // browser that cannot run it (without WebAssembly, say) gets one line instead of a form that
  // would look alive and do nothing.
  const startBinding = () => {
    let failed = false;
    const failure = () => { failed = true; };
    window.addEventListener('error', failure);
    const script = document.createElement('script');
    script.textContent = $('liaison').textContent;
    document.body.appendChild(script);
    window.removeEventListener('error', failure);
    if (!failed) return;
    const line = document.createElement('p');
    line.id = 'echec';
    line.textContent = 'Le simulateur ne peut pas démarrer dans ce navigateur.';
    $('fenetre').replaceWith(line);
    document.body.classList.add('ended', 'ready');
  };
  if (!$('Simulateur').firstElementChild) {
    startBinding();
    return;
  }

  // The whole form, as large as fits the browser's window, each form pixel an exact square of
  // whole device pixels: the largest whole number of them that fits, the form's corner on a
  // device pixel, whatever the display's or the browser's zoom. Only a window where not even one
  // device pixel a form pixel fits gets the form fitted whole instead, its pictures then
  // blended; and so does a finger's screen smaller than the form, a phone's, whose pixels are
  // too fine to be seen apart and where the form is touched at the largest size it can have.
  // The form's size is the stored form's under the menu bar, known without a layout.
  const ecran = $('ecran'), fenetre = $('fenetre');
  const finger = matchMedia('(pointer: coarse)');
  function fit() {
    const w = FORM.width, h = FORM.height + FORM.menuBar;
    const ratio = devicePixelRatio || 1;
    // With the chronogram open, the form takes the room beside it when both fit with the form at
    // its whole size, else the whole window, and the chronogram lies under it.
    const chrono = $('chronogramme');
    const open = chrono !== null && !chrono.hidden;
    const beside = open && innerWidth >= w + chrono.offsetWidth &&
        innerHeight >= Math.max(h, chrono.offsetHeight);
    const room = beside ? innerWidth - chrono.offsetWidth : innerWidth;
    const fits = Math.min(room / w, innerHeight / h);
    // A hair's width of slack, so that an exact fit is not lost to rounding.
    const whole = Math.floor(fits * ratio + 1e-9);
    const k = whole < 1 || (fits < 1 && finger.matches) ? fits : whole / ratio;
    const onDevice = (css) => Math.floor(Math.max(0, css) * ratio) / ratio;
    const left = onDevice((room - w * k) / 2), top = onDevice((innerHeight - h * k) / 2);
    ecran.style.width = left + w * k + 'px';
    ecran.style.height = top + h * k + 'px';
    // Placed by the transform, which keeps fractions of a pixel exact where layout would not.
    fenetre.style.transform = left || top || k !== 1 ?
      'translate(' + left + 'px, ' + top + 'px) scale(' + k + ')' : '';
    if (open) {
      chrono.style.left = (beside ? left + w * k : onDevice((innerWidth - chrono.offsetWidth) / 2)) +
          'px';
      chrono.style.top = (beside ? top : top + h * k) + 'px';
    }
    root.dataset.scale = String(k);
    // The page's pixels in form pixels, for what the style sizes in the page's pixels.
    fenetre.style.setProperty('--scale', String(k));
    root.dataset.devicePixels = String(k * ratio);
  }
  fit();
  window.addEventListener('resize', fit);
  finger.addEventListener('change', fit);
  // A window moved to another display, or the browser's zoom, changes the ratio alone.
  (function watchRatio() {
    matchMedia('(resolution: ' + devicePixelRatio + 'dppx)')
        .addEventListener('change', () => { fit(); watchRatio(); }, {once: true});
  })();

  // A loaded picture is decoded as its frame is drawn, so the first frame needs it loaded only.
  const loaded = (img) => img.complete ? null : new Promise((done) => {
    img.addEventListener('load', done, {once: true});
    img.addEventListener('error', done, {once: true});
  });
  Promise.all([...fenetre.querySelectorAll('img[src]')].map(loaded)).then(() => {
    document.body.classList.add('ready');
    requestAnimationFrame(() => {
      root.dataset.frame = String(performance.now());
      // A task of its own, so that the frame is drawn before the binding starts.
      setTimeout(startBinding, 0);
    });
  });
})();
