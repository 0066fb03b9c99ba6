// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: its titles and lists made from the stored form, chosen with the mouse or the
// keyboard (F10, Alt, the arrows, Enter, Esc), and the focus given back when it is left.
/* global element, barre, $, layout, client, api, raise, ended, has, handingOver */
/* exported menu */

// The menu bar: "?", the empty entry and "Alimentation" with its two items.
const menu = {mode: 'off', titles: [], items: [], highlight: 0, item: -1, returnFocus: null};
function makeMenuEntry(m) {
  const el = element('div', m.parent ? 'item' : 'title' + (m.caption ? '' : ' empty'));
  el.id = m.name;
  el.setAttribute('role', 'menuitem');
  el.tabIndex = -1;
  el.textContent = m.caption;
  el.setAttribute('aria-label', m.accessibleName);
  if (!m.parent) {
    barre.appendChild(el);
    return el;
  }
  const title = $(m.parent);
  let list = $(m.parent + '-liste');
  if (!list) {
    list = element('div', 'popup');
    list.id = m.parent + '-liste';
    list.setAttribute('role', 'menu');
    list.setAttribute('aria-label', layout.menus.find((t) => t.name === m.parent).caption);
    list.hidden = true;
    title.setAttribute('aria-haspopup', 'menu');
    title.setAttribute('aria-expanded', 'false');
    title.setAttribute('aria-controls', list.id);
    title.appendChild(list);
    // For a screen reader the list belongs to the bar, beside its title: were it under the
    // title, its appearing would tell the title's "expanded" once more.
    barre.setAttribute('aria-owns', list.id);
  }
  list.appendChild(el);
  return el;
}
for (const m of layout.menus) {
  const el = $(m.name) || makeMenuEntry(m);
  if (!m.parent) {
    menu.titles.push({menu: m, el, list: null});
  } else {
    const title = menu.titles.find((t) => t.menu.name === m.parent);
    title.list = $(m.parent + '-liste');
    menu.items.push({menu: m, el, title});
  }
}

function itemsOf(title) {
  return menu.items.filter((i) => i.title === title);
}

function highlight(index) {
  menu.highlight = (index + menu.titles.length) % menu.titles.length;
  menu.titles.forEach((t, i) => t.el.classList.toggle('active', i === menu.highlight));
  if (menu.mode === 'bar') menu.titles[menu.highlight].el.focus({preventScroll: true});
}

function highlightItem(index) {
  const items = itemsOf(menu.titles[menu.highlight]);
  menu.item = items.length ? (index + items.length) % items.length : -1;
  items.forEach((it, i) => it.el.classList.toggle('active', i === menu.item));
  if (menu.item >= 0) items[menu.item].el.focus({preventScroll: true});
}

function enterBar() {
  if (menu.mode === 'off') menu.returnFocus = document.activeElement;
  menu.mode = 'bar';
  highlight(0);
}

function closeList() {
  for (const t of menu.titles) {
    if (!t.list) continue;
    t.list.hidden = true;
    t.el.setAttribute('aria-expanded', 'false');
  }
  menu.items.forEach((it) => it.el.classList.remove('active'));
  menu.item = -1;
}

// Leaves the menu bar; the focus goes back unless `refocus` is false, as when it has moved on.
function leaveMenus(refocus = true) {
  closeList();
  menu.titles.forEach((t) => t.el.classList.remove('active'));
  const back = menu.returnFocus, entered = menu.mode !== 'off';
  menu.mode = 'off';
  menu.returnFocus = null;
  // A title chosen with the mouse straight from the form never took the focus.
  if (!entered || !refocus) return;
  // The focus goes back where it came from while that is still seen, as the model says.
  const from = back && document.contains(back) && client.contains(back) ? back.id : '';
  $(api.focusFor(from))?.focus({preventScroll: true});
}

// Opening a menu title with items raises its Click, whether an item is then chosen or not.
function openList(index, byKeyboard) {
  if (menu.mode === 'off') menu.returnFocus = document.activeElement;
  menu.mode = 'open';
  highlight(index);
  const title = menu.titles[menu.highlight];
  title.list.hidden = false;
  title.el.setAttribute('aria-expanded', 'true');
  raise(title.menu.name);
  if (ended) return;
  if (byKeyboard) highlightItem(0);
  else title.el.focus({preventScroll: true});
}

// A title without items is chosen at once: "?" raises its Click, the empty entry nothing.
function choose(title) {
  leaveMenus();
  raise(title.menu.name);
}

function chooseItem(item) {
  leaveMenus();
  raise(item.menu.name);
}

menu.titles.forEach((t, i) => {
  t.el.addEventListener('pointerdown', (e) => {
    if (ended || e.button !== 0 || e.target !== t.el) return;
    e.preventDefault();
    if (t.list) {
      if (menu.mode === 'open' && menu.highlight === i) leaveMenus();
      else openList(i, false);
    } else {
      choose(t);
    }
  });
});
menu.items.forEach((item) => {
  item.el.addEventListener('pointerdown', (e) => e.preventDefault());
  item.el.addEventListener('pointerup', (e) => {
    if (ended || e.button !== 0) return;
    chooseItem(item);
  });
  item.el.addEventListener('pointermove', () => {
    if (menu.mode !== 'open') return;
    const items = itemsOf(item.title);
    highlightItem(items.indexOf(item));
  });
});
// A click anywhere else closes an open menu and runs nothing.
document.addEventListener('pointerdown', (e) => {
  if (menu.mode !== 'off' && !barre.contains(e.target)) leaveMenus();
}, true);
// The focus moving to the form, by any means but the model's own hand-over, leaves the menu bar.
document.addEventListener('focusin', (e) => {
  if (!handingOver && menu.mode !== 'off' && !barre.contains(e.target)) leaveMenus(false);
});

let altAlone = false;
function menuKey(e) {
  const title = menu.titles[menu.highlight];
  const items = itemsOf(title);
  switch (e.key) {
    case 'ArrowLeft':
    case 'ArrowRight':
      closeList();
      menu.mode = 'bar';
      highlight(menu.highlight + (e.key === 'ArrowLeft' ? -1 : 1));
      return true;
    case 'ArrowDown':
    case 'ArrowUp':
      if (menu.mode === 'open') {
        highlightItem(menu.item + (e.key === 'ArrowUp' ? -1 : 1));
      } else if (title.list && e.key === 'ArrowDown') {
        openList(menu.highlight, true);
      }
      return true;
    case 'Enter':
    case ' ':
      if (menu.mode === 'open' && menu.item >= 0) chooseItem(items[menu.item]);
      else if (title.list && menu.mode === 'bar') openList(menu.highlight, true);
      else if (!title.list) choose(title);
      return true;
    case 'Escape':
      if (menu.mode === 'open') {
        closeList();
        menu.mode = 'bar';
        highlight(menu.highlight);
      } else {
        leaveMenus();
      }
      return true;
    case 'F10':
      leaveMenus();
      return true;
    case 'Tab':
      return true;
  }
  return false;
}

document.addEventListener('keydown', (e) => {
  if (ended) return;
  altAlone = e.key === 'Alt' && !e.repeat ? true : (e.key === 'Alt' && altAlone);
  if (e.key === 'Alt') {
    e.preventDefault();
    return;
  }
  if (menu.mode !== 'off') {
    if (menuKey(e)) e.preventDefault();
    return;
  }
  if (e.key === 'F10' && !e.shiftKey && !e.ctrlKey && !e.altKey) {
    e.preventDefault();
    enterBar();
  } else if (e.key === 'Escape') {
    // Esc clicks the Cancel button.
    const cancel = layout.controls.find((control) => has(control, 'cancel'));
    e.preventDefault();
    if (cancel) raise(cancel.name);
  }
});
document.addEventListener('keyup', (e) => {
  if (ended || e.key !== 'Alt') return;
  e.preventDefault();
  if (!altAlone) return;
  altAlone = false;
  if (menu.mode === 'off') enterBar();
  else leaveMenus();
});
window.addEventListener('blur', () => { altAlone = false; });
