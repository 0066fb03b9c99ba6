// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The binding's last steps: the stored state shown over the build's drawing, and on the page
// itself the first focus, the ready mark and the other pictures decoded ahead of their steps.
/* global present, EVERYTHING, liveLabels, sizeLabel, drawing, $, layout, pictures, given, ended,
   give */

// The stored state shown, over the build's drawing of it: the live labels are sized again with
// this browser's own measure of their captions.
present(EVERYTHING);
liveLabels.forEach(sizeLabel);
if (drawing) return;
// The focus starts where the form says, on the first control in tab order.
$(layout.firstFocus).focus({preventScroll: true});
document.documentElement.dataset.ready = String(performance.now());
// The other pictures are decoded ahead of their first step, one at a time.
const rest = [...pictures.values()].filter((el) => !given.has(el));
const next = () => {
  const el = rest.shift();
  if (el && !ended) give(el).decode().catch(() => {}).then(next);
};
next();
