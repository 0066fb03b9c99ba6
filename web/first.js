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

  // The whole form at the largest whole factor that fits the browser's window. Its size is the
  // stored form's under the menu bar, known without a layout.
  const ecran = $('ecran'), fenetre = $('fenetre');
  const MENU_BAR = 19;  // the menu bar's height, as the style sheet draws it
  function fit() {
    const w = FORM.width, h = FORM.height + MENU_BAR;
    const k = Math.max(1, Math.floor(Math.min(innerWidth / w, innerHeight / h)));
    ecran.style.width = w * k + 'px';
    ecran.style.height = h * k + 'px';
    ecran.style.left = Math.max(0, Math.floor((innerWidth - w * k) / 2)) + 'px';
    ecran.style.top = Math.max(0, Math.floor((innerHeight - h * k) / 2)) + 'px';
    fenetre.style.transform = k > 1 ? 'scale(' + k + ')' : '';
    root.dataset.scale = String(k);
  }
  fit();
  window.addEventListener('resize', fit);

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
