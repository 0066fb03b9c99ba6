// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser gives a screen reader of the page, read from its own accessibility tree
// through the DevTools protocol: every role a reader names is named in French, and the menu's
// list lies beside its title, so that its appearing tells nothing of the title once more.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

// Roles whose name a screen reader takes from the browser in English, unless the page describes
// them: Orca says "embedded" for an application.
const UNNAMED_IN_FRENCH = ['application'];

test('what a screen reader is given of the page', async (t) => {
  const browser = await h.launch();
  t.after(() => browser.close());
  const {page} = await h.open(browser);
  const cdp = await page.createCDPSession();
  const tree = async () => (await cdp.send('Accessibility.getFullAXTree')).nodes;
  const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;

  await t.test('a role that a reader would name in English has a French description', async () => {
    const nodes = (await tree()).filter((n) => UNNAMED_IN_FRENCH.includes(n.role?.value));
    assert.ok(nodes.length > 0, 'the page is one application');
    for (const n of nodes) {
      assert.equal(property(n, 'roledescription'), 'application', n.name?.value);
    }
  });

  await t.test('the open menu\'s list belongs to the bar, not to its title', async () => {
    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowDown');
    await h.until(async () => (await tree()).some((n) => n.role?.value === 'menu' && !n.ignored),
        'the list "Alimentation" in the tree', 5000);
    const nodes = await tree();
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const list = nodes.find((n) => n.role?.value === 'menu' && !n.ignored);
    // Past the nodes the tree leaves out, the first one a reader sees above the list.
    let parent = byId.get(list.parentId);
    while (parent && parent.ignored) parent = byId.get(parent.parentId);
    assert.equal(parent?.role?.value, 'menubar', `the list lies under ${parent?.role?.value}`);
    const title = nodes.find((n) => n.role?.value === 'menuitem' && n.name?.value === 'Alimentation');
    assert.equal(property(title, 'expanded'), true, 'the title is told expanded');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
  });
});
