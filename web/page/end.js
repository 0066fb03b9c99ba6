// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The end: "Quitter" stops every timer and leaves one line and a button that starts again.
/* global stopWaker, uiTimeouts, annonce, fenetre, descriptions, endChronogram */
/* exported end, ended */

let ended = false;

// "Quitter": nothing runs any more, every timer goes, and one line says so.
function end() {
  ended = true;
  stopWaker();
  for (const t of uiTimeouts) clearTimeout(t);
  uiTimeouts.clear();
  annonce.textContent = '';
  const line = document.createElement('p');
  line.id = 'fin';
  line.textContent = 'Le simulateur est terminé. ';
  const again = document.createElement('button');
  again.type = 'button';
  again.id = 'relancer';
  again.textContent = 'Relancer le simulateur';
  again.addEventListener('click', () => location.reload());
  line.appendChild(again);
  fenetre.replaceWith(line);
  descriptions.remove();
  endChronogram();
  document.body.classList.add('ended');
  again.focus();
}
