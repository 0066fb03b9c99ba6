// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The web binding of the form Simulateur: builds the window from the stored layout that the
// module gives, routes the user's clicks and keys to the module, keeps one timer set for the
// simulated clock's next tick, and shows what the model holds after each event. It holds no
// logic of its own and never reads the form's state back out of its elements.
// The build runs it once on a page without markup, and keeps what it drew of the load view as
// the page's markup; on the page itself it adopts those elements by their ids and makes the rest.
'use strict';

(function () {
  const model = SimulateurModule();
  const c = (name, ret, args) => model.cwrap(name, ret, args);
  const api = {
    advance: c('simulateur_advance', 'number', ['number', 'string']),
    event: c('simulateur_event', 'number', ['string', 'string']),
    setBar: c('simulateur_set_bar', null, ['number', 'number']),
    bar: c('simulateur_bar', 'number', ['number', 'number']),
    barWords: c('simulateur_bar_words', 'string', ['number']),
    changed: c('simulateur_changed', 'number', []),
    focus: c('simulateur_focus', 'string', []),
    focusFor: c('simulateur_focus_for', 'string', ['string']),
    label3: c('simulateur_label3', 'string', []),
    label3Name: c('simulateur_label3_name', 'string', []),
    nextDue: c('simulateur_next_due', 'number', []),
    ended: c('simulateur_ended', 'number', []),
    announcement: c('simulateur_announcement', 'string', []),
    layout: c('simulateur_layout', 'string', []),
  };
  // The model's clock counts from the moment the form was loaded.
  const start = performance.now();
  const now = () => performance.now() - start;

  const layout = JSON.parse(api.layout());
  // Every layer's state as one digit, read in place from the module's memory: a tick then copies
  // and decodes no string. The memory does not grow, so its view stays valid.
  api.layers = () => {
    const at = model._simulateur_layers();
    return model.HEAPU8.subarray(at, at + layout.layers.length);
  };
  const looks = layout.looks;
  const has = (control, look) => (control.look & looks[look]) !== 0;

  // A control's font as the layout gives it, in the page's face; '' for none.
  const fontOf = (control) => control.fontSize ?
    (control.fontItalic ? 'italic ' : '') + control.fontWeight + ' ' + control.fontSize +
      'px SimSans' : '';

  const $ = (id) => document.getElementById(id);
  const fenetre = $('fenetre'), client = $('Simulateur'), barre = $('barre');
  const descriptions = $('descriptions'), annonce = $('annonce');
  // The build's run: nothing is drawn yet, and what the first frame draws is drawn here.
  const drawing = !client.firstElementChild;
  if (drawing) {
    client.style.width = layout.width + 'px';
    client.style.height = layout.height + 'px';
    // The window and its menu bar in the window system's face colour, as the form has it.
    fenetre.style.backgroundColor = layout.face;
  }

  let ended = false;
  // The one timeout that waits for the clock's next tick, due at `due`.
  const waker = {timer: 0, due: -1};
  const uiTimeouts = new Set();  // auto-repeat of a held arrow or track

  function place(el, control) {
    el.style.left = control.left + 'px';
    el.style.top = control.top + 'px';
    el.style.width = control.width + 'px';
    el.style.height = control.height + 'px';
  }

  // The accessible name, and the description that the hidden list holds.
  function describe(el, control) {
    if (control.accessibleName) el.setAttribute('aria-label', control.accessibleName);
    if (control.description) el.setAttribute('aria-describedby', 'description-' + control.name);
  }

  const element = (tag, className) => {
    const el = document.createElement(tag);
    if (className) el.className = className;
    return el;
  };

  // Each kind of control: `make` draws a new one as the stored form has it; `wire` gives one,
  // made or adopted, its part in the binding.
  const ARROW = 15, THUMB_MIN = 20;
  const arrowWidth = (control) => Math.min(ARROW, Math.floor(control.width / 4));
  const pictures = new Map(), bars = new Map();
  let label3 = null;
  const kinds = {
    PictureBox: {
      make(control) {
        const el = element('div', 'picture ' + (has(control, 'frameFlat') ? 'flat' : 'sunken'));
        el.setAttribute('role', 'img');
        el.tabIndex = 0;
        // The picture's bytes are given to it when it is first drawn, or when the page is idle.
        const img = element('img');
        img.alt = '';
        img.decoding = 'sync';
        img.draggable = false;
        el.appendChild(img);
        return el;
      },
      wire(el, control) {
        pictures.set(control.name, el);
      },
    },
    Button: {
      make(control) {
        const el = element('button', 'button');
        el.type = 'button';
        el.textContent = control.caption;
        return el;
      },
      wire(el, control) {
        el.addEventListener('click', () => raise(control.name));
      },
    },
    Label: {
      make(control) {
        const el = element('div', 'label' + (has(control, 'border') ? ' border' : '') +
            (has(control, 'left') ? ' left' : ''));
        if (control.name === 'Label3') {
          // Read by its name, under its heading, in place of the caption that is seen.
          el.appendChild(element('span', 'sr'));
        }
        const text = element('span');
        text.textContent = control.caption;
        if (control.name === 'Label3') text.setAttribute('aria-hidden', 'true');
        el.appendChild(text);
        return el;
      },
      wire(el, control) {
        if (control.name === 'Label3') {
          label3 = {el, name: el.firstChild, text: el.lastChild, control, caption: null};
        }
      },
    },
    // A horizontal scroll bar as the desktop draws one: an arrow button at each end, a track and
    // a thumb. Its range, steps and value are the model's; a move runs no procedure.
    HScrollBar: {
      make(control) {
        const el = element('div', 'bar');
        el.setAttribute('role', 'scrollbar');
        el.setAttribute('aria-orientation', 'horizontal');
        el.tabIndex = 0;
        const left = element('div', 'arrow left'), right = element('div', 'arrow right');
        const track = element('div', 'track');
        track.appendChild(element('div', 'thumb'));
        el.append(left, track, right);
        const arrow = arrowWidth(control);
        left.style.width = right.style.width = arrow + 'px';
        track.style.left = arrow + 'px';
        track.style.width = control.width - 2 * arrow + 'px';
        return el;
      },
      wire: wireBar,
    },
  };

  function wireBar(el, control) {
    const n = control.bar;
    const [left, track, right] = el.children;
    const thumb = track.firstChild;
    const bar = {n, el, track, thumb, trackWidth: control.width - 2 * arrowWidth(control),
                 shown: ''};
    bars.set(control.name, bar);

    const get = (field) => api.bar(n, field);
    // A move runs no procedure, but it can wake a timer that had nothing to change, as a bar
    // left between its ends does: time catches up first, then the next tick is set again.
    const move = (to) => {
      if (ended) return;
      catchUp();
      api.setBar(n, to);
      drawBar(bar);
      schedule();
    };
    const by = (delta) => move(get(2) + delta);

    // One gesture at a time, by mouse, pen or finger: the bar captures its pointer, so that the
    // browser takes no gesture of its own from it and every move and release comes here. The
    // gesture ends on release, on cancel and on the capture's loss alike, and nothing of it stays
    // behind: no later move, with or without a button, moves the bar.
    let gesture = null;  // {pointer, follow(e), stop()} while a pointer is down on the bar
    function endGesture() {
      if (!gesture) return;
      const {pointer, stop} = gesture;
      gesture = null;
      stop();
      if (el.hasPointerCapture(pointer)) el.releasePointerCapture(pointer);
    }
    // A held arrow or track repeats, as on the desktop, until the pointer is released.
    function hold(action) {
      if (!action()) return () => {};
      let t = setTimeout(function again() {
        uiTimeouts.delete(t);
        if (ended || !action()) return;
        t = setTimeout(again, 50);
        uiTimeouts.add(t);
      }, 400);
      uiTimeouts.add(t);
      return () => {
        clearTimeout(t);
        uiTimeouts.delete(t);
      };
    }
    // Where on the bar a pointer is, in form pixels from the track's left end.
    const scale = () => el.getBoundingClientRect().width / el.offsetWidth;
    const along = (e) => (e.clientX - track.getBoundingClientRect().left) / scale();

    el.addEventListener('pointerdown', (e) => {
      if (ended || gesture || e.button !== 0) return;
      e.preventDefault();
      el.focus({preventScroll: true});
      let follow = () => {}, stop = () => {};
      if (e.target === left) {
        stop = hold(() => (by(-get(3)), true));
      } else if (e.target === right) {
        stop = hold(() => (by(get(3)), true));
      } else if (e.target === thumb) {
        // Where in the thumb it was taken: that point follows the pointer.
        const grab = along(e) - thumb.offsetLeft;
        follow = (m) => {
          const travel = bar.trackWidth - thumb.offsetWidth;
          if (travel <= 0) return;
          const x = along(m) - grab;
          move(get(0) + Math.round((x / travel) * (get(1) - get(0))));
        };
      } else if (e.target === track) {
        const x = along(e);
        // The track pages towards the pointer until the thumb reaches it.
        stop = hold(() => {
          const before = get(2);
          if (x < thumb.offsetLeft) by(-get(4));
          else if (x >= thumb.offsetLeft + thumb.offsetWidth) by(get(4));
          return get(2) !== before;
        });
      } else {
        return;
      }
      gesture = {pointer: e.pointerId, follow, stop};
      try {
        el.setPointerCapture(e.pointerId);
      } catch {
        endGesture();  // a pointer already gone: nothing to follow
      }
    });
    el.addEventListener('pointermove', (e) => {
      if (gesture && e.pointerId === gesture.pointer) gesture.follow(e);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      el.addEventListener(type, (e) => {
        if (gesture && e.pointerId === gesture.pointer) endGesture();
      });
    }
    el.addEventListener('keydown', (e) => {
      if (ended || menu.mode !== 'off' || e.altKey || e.ctrlKey || e.metaKey) return;
      const keys = {
        ArrowLeft: () => by(-get(3)),
        ArrowRight: () => by(get(3)),
        PageUp: () => by(-get(4)),
        PageDown: () => by(get(4)),
        Home: () => move(get(0)),
        End: () => move(get(1)),
      };
      if (!keys[e.key]) return;
      e.preventDefault();
      keys[e.key]();
    });
  }

  function drawBar(bar) {
    const min = api.bar(bar.n, 0), max = api.bar(bar.n, 1), value = api.bar(bar.n, 2);
    const large = api.bar(bar.n, 4);
    const words = api.barWords(bar.n);
    const key = [min, max, value, large, words].join();
    if (key === bar.shown) return;
    bar.shown = key;
    const range = max - min;
    const width = Math.min(bar.trackWidth,
        Math.max(THUMB_MIN, Math.round((bar.trackWidth * large) / (range + large))));
    const travel = bar.trackWidth - width;
    bar.thumb.style.width = width + 'px';
    bar.thumb.style.left = (range > 0 ? Math.round(((value - min) * travel) / range) : 0) + 'px';
    bar.el.setAttribute('aria-valuemin', min);
    bar.el.setAttribute('aria-valuemax', max);
    bar.el.setAttribute('aria-valuenow', value);
    bar.el.setAttribute('aria-valuetext', words);
  }

  // The controls, in tab order so that Tab follows TabIndex; each stacks under those stored
  // before it, as the first stored lies on top.
  const order = layout.controls.map((control, i) => ({control, i}))
      .filter(({control}) => control.kind !== 'Timer')
      .sort((a, b) => a.control.tabIndex - b.control.tabIndex);
  // The build draws only the picture boxes that the load view paints; those that it hides or
  // covers wholly, and the descriptions that no one reads before the first frame, are made on
  // the page, just after it.
  const STATE = layout.layerStates;
  const atLoad = api.layers().slice();
  const paintedAtLoad = (control) =>
    ((atLoad[layout.layers.indexOf(control.name)] - 48) & STATE.painted) !== 0;
  let previous = null;
  for (const {control, i} of order) {
    const kind = kinds[control.kind];
    if (!kind) continue;
    let el = $(control.name);
    if (!el) {
      if (drawing && control.kind === 'PictureBox' && !paintedAtLoad(control)) continue;
      el = kind.make(control);
      el.id = control.name;
      el.classList.add('control');
      place(el, control);
      el.style.zIndex = String(layout.controls.length - i);
      el.style.backgroundColor = control.backColour;
      el.style.color = control.foreColour;
      if (control.fontSize) el.style.font = fontOf(control);
      if (control.kind !== 'Label') describe(el, control);
      if (previous) previous.after(el);
      else client.prepend(el);
    }
    kind.wire(el, control);
    previous = el;
  }
  if (!drawing) {
    for (const control of layout.controls) {
      if (!control.description || $('description-' + control.name)) continue;
      const d = element('div');
      d.id = 'description-' + control.name;
      d.textContent = control.description;
      descriptions.appendChild(d);
    }
  }

  // Label3's AutoSize: its box grows to fit its caption, about its stored centre.
  const measure = document.createElement('canvas').getContext('2d');
  function sizeLabel3() {
    const {el, control, caption} = label3;
    measure.font = fontOf(control);
    const m = measure.measureText(caption);
    const advance = Math.round(m.width);
    const bounds = Math.ceil(m.actualBoundingBoxLeft + m.actualBoundingBoxRight);
    const lineHeight = Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
    const frame = has(control, 'border') ? 1 : 0;
    const width = Math.max(control.width, Math.max(advance, bounds) + 2 * frame + 4);
    const height = Math.max(control.height, lineHeight + 2 * frame + 2);
    el.style.left = control.left + Math.trunc((control.width - width) / 2) + 'px';
    el.style.width = width + 'px';
    el.style.height = height + 'px';
  }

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
  let handingOver = false;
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

  // What the model's presentation holds, shown: only the parts that `changes` names, and of
  // those only what differs from what is on the page.
  const CHANGES = layout.changes;
  const EVERYTHING = CHANGES.layers | CHANGES.label3 | CHANGES.bars;
  function present(changes) {
    if (changes & CHANGES.layers) showLayers();
    if (changes & CHANGES.label3) {
      const caption = api.label3();
      if (caption !== label3.caption) {
        label3.caption = caption;
        label3.text.textContent = caption;
        label3.name.textContent = api.label3Name();
        sizeLabel3();
      }
    }
    if (changes & CHANGES.bars) for (const bar of bars.values()) drawBar(bar);
    if (changes & CHANGES.focus) {
      handingOver = true;
      $(api.focus())?.focus({preventScroll: true});
      handingOver = false;
    }
  }

  // A hidden box draws nothing and is told to no one, so whether it is exposed is set only
  // while it is visible: a step touches the two boxes it hides and shows, and nothing more.
  const layerBoxes = layout.layers.map((name) => pictures.get(name));
  const shownVisible = [], shownExposed = [];
  const shownLayers = new Uint8Array(layout.layers.length);  // no digit is 0
  function showLayers() {
    const states = api.layers();
    for (let i = 0; i < states.length; ++i) {
      if (states[i] === shownLayers[i]) continue;
      const el = layerBoxes[i], state = states[i] - 48;
      if (!el) continue;  // not drawn by the build
      const v = (state & STATE.visible) !== 0;
      if (shownVisible[i] !== v) {
        shownVisible[i] = v;
        showBox(el, v);
      }
      // Only a box that a sighted user sees is a tab stop.
      const stop = (state & STATE.tabStop) !== 0 ? 0 : -1;
      if (el.tabIndex !== stop) el.tabIndex = stop;
      if (!v) continue;
      // A box that others cover wholly gets its picture once it is first seen, or when the page
      // is idle after its first frame.
      if (state & STATE.painted) give(el);
      const e = (state & STATE.exposed) !== 0;
      if (shownExposed[i] !== e) {
        shownExposed[i] = e;
        if (e) el.removeAttribute('aria-hidden');
        else el.setAttribute('aria-hidden', 'true');
      }
    }
    shownLayers.set(states);
  }

  // A box shown or hidden. A hidden box is left in place, fully transparent, which the browser
  // composites without painting anything again, and made inert: out of the focus, of clicks and
  // of what a screen reader is told, as a box that is not there.
  function showBox(el, shown) {
    el.hidden = !shown;
    el.inert = !shown;
  }

  // A picture's address is the whole picture: it is given once, and never read back, which would
  // copy it. Those that the first frame draws came with the markup.
  const given = new Set();
  function give(el) {
    const img = el.firstChild;
    if (!given.has(el)) {
      given.add(el);
      if (PICTURES[el.id]) img.src = PICTURES[el.id];
    }
    return img;
  }

  let lastTold = '';
  function say(text) {
    if (!text) return;
    // The same words twice in a row must still be spoken: a no-break space tells them apart.
    const words = text === lastTold ? text + '\u00a0' : text;
    lastTold = words;
    annonce.textContent = words;
  }

  // One timeout, for the clock's next tick; none at all while no timer runs. It is aimed afresh
  // at each due moment from the page's own clock, so that a late wake delays no later one: a
  // repeating timer would drift by the browser's lateness and, in some browsers, skip a step.
  function schedule() {
    const due = ended ? -1 : api.nextDue();
    if (waker.timer && due === waker.due) return;
    stopWaker();
    if (due < 0) return;
    waker.due = due;
    // The browser counts whole milliseconds and may wake a fraction early; see tick().
    waker.timer = setTimeout(wake, Math.max(0, Math.ceil(due - now())));
  }
  function stopWaker() {
    clearTimeout(waker.timer);
    waker.timer = 0;
  }
  function wake() {
    waker.timer = 0;
    tick(waker.due);
  }

  // Tells and shows what the last event or advance changed.
  function show(changes) {
    if (changes & CHANGES.told) say(api.announcement());
    if (changes) present(changes);
  }

  // Runs every tick due up to the moment t, and shows what they changed.
  // The control that has the focus, by id, as the model's presentation needs it.
  const focusedId = () => (document.activeElement && document.activeElement.id) || '';
  function advanceTo(t) {
    show(api.advance(t, focusedId()));
  }
  function catchUp() {
    advanceTo(now());
  }

  // A wake within the millisecond before the due moment is taken as that moment, so that no
  // wake is wasted.
  function tick(due) {
    if (ended) return;
    const t = now();
    advanceTo(t < due && t + 1 >= due ? due : t);
    schedule();
  }

  // A click or key on a control or menu: time catches up first, then its route runs.
  function raise(name) {
    if (ended) return;
    catchUp();
    api.event(name, focusedId());
    if (api.ended()) {
      end();
      return;
    }
    show(api.changed());
    schedule();
  }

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
    document.body.classList.add('ended');
    again.focus();
  }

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
})();
