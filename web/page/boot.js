// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The binding's last steps: the stored state shown over the build's drawing, and on the page
// itself the first focus, the ready mark and the other pictures decoded ahead of their steps.
/* global present, EVERYTHING, sizeLabel3, drawing, client, pictures, given, ended, give */

// The stored state shown, over the build's drawing of it: Label3 is sized again with this
// browser's own measure of its caption.
present(EVERYTHING);
sizeLabel3();
if (drawing) return;
// The focus starts on the first control in tab order, "Lancer Démo".
client.querySelector('[tabindex="0"], button').focus({preventScroll: true});
document.documentElement.dataset.ready = String(performance.now());
// The other pictures are decoded ahead of their first step, one at a time.
const rest = [...pictures.values()].filter((el) => !given.has(el));
const next = () => {
  const el = rest.shift();
  if (el && !ended) give(el).decode().catch(() => {}).then(next);
};
next();
