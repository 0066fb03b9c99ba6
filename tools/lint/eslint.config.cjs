// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// ESLint's recommended rules over every script of the tree (tools/check-lint): the page's scripts
// as the browser runs them, the tests and benchmarks as Node runs them.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  js.configs.recommended,
  {
    files: ['web/**/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser,
        // Given by the page that web/assemble.py puts together: the module's factory, the
        // captions' faces as bytes, the form's size and the pictures' bytes.
        SimulateurModule: 'readonly',
        FACES: 'readonly',
        FORM: 'readonly',
        PICTURES: 'readonly',
      },
    },
  },
  {
    files: ['tests/**/*.js', 'bench/**/*.js', 'tools/**/*.js', 'tools/**/*.cjs'],
    languageOptions: {sourceType: 'commonjs', globals: {...globals.node}},
  },
  {
    // The page's tests, benchmarks and screenshot hand functions to the page, which runs them
    // there.
    files: ['tests/web/**/*.js', 'bench/web/**/*.js', 'tools/page_screenshot.js'],
    languageOptions: {globals: {...globals.browser, FACES: 'readonly', PICTURES: 'readonly'}},
  },
];
