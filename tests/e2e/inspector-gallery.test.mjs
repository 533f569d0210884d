// The style inspector on the gallery's sample selections in the real window: every row and popover
// shot in light and dark, axe-core over the panels and the open popovers, toggles named and
// pressed states announced.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openGallery, setTheme, shot } from './lib/gallery.mjs';
import { Keys } from './lib/webdriver.mjs';

const POPOVERS = [
  { name: 'fill-picker-basic', sample: 'rectangle-line', trigger: 'Fill color' },
  { name: 'fill-picker-all', sample: 'rectangle-line', trigger: 'Fill color', tab: 'All' },
  { name: 'stroke-picker-rgb', sample: 'rectangle-line', trigger: 'Stroke color', tab: 'RGB' },
  { name: 'roughness', sample: 'rectangle-line', trigger: 'Roughness ⎯ Low' },
  { name: 'corners', sample: 'rectangle-line', trigger: 'Rounded ⎯ None' },
  { name: 'vertical-alignment', sample: 'text', trigger: 'Align text vertically' },
  { name: 'line-end-grid', sample: 'rectangle-line', trigger: 'Arrowhead end' },
  { name: 'line-start-grid', sample: 'rectangle-line', trigger: 'Arrowhead start' },
  { name: 'stroke-picker-basic', sample: 'text', trigger: 'Stroke color' },
];

const frontend = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', 'frontend');

// axe-core over the inspector panels and any open popover only (the gallery's own frame is not
// what is checked here).
async function runAxe(session) {
  const source = readFileSync(
    createRequire(join(frontend, 'package.json')).resolve('axe-core/axe.min.js'),
    'utf8',
  );
  await session.execute(`if (!window.axe) { ${source}\n }`);
  return session.executeAsync(`
    const done = arguments[arguments.length - 1];
    const include = ['[data-inspector-sample]', '[data-slot=popover-positioner]']
      .filter((s) => document.querySelector(s))
      .map((s) => [s]);
    window.axe.run({ include }, { resultTypes: ['violations'] }).then(
      (r) => done(r.violations.map((v) => ({ id: v.id, help: v.help, targets: v.nodes.map((n) => n.target.join(' ')).slice(0, 6) }))),
      (e) => done({ error: String(e) }));`);
}

describe('style inspector in the real window', () => {
  let app;
  let home;
  let session;
  const js = (body, ...args) => session.execute(body, args);
  const trigger = (sample, title) => `[data-inspector-sample="${sample}"] [title="${title}"]`;

  before(async () => {
    home = makeHome();
    app = await launchApp({ home });
    session = app.session;
    await session.setWindowRect({ width: 1400, height: 1000 });
    await openGallery(session, 'inspector');
  });

  after(async () => {
    await app?.stop();
    if (home) removeHome(home);
  });

  test('panels: sections per sample, toggles named with their pressed state', async () => {
    const sections = await js(`
      return Object.fromEntries(Array.from(document.querySelectorAll('[data-inspector-sample]')).map((s) =>
        [s.dataset.inspectorSample, Array.from(s.querySelectorAll('[data-section]')).map((r) => r.dataset.section).join(' ')]));`);
    assert.deepEqual(sections, {
      'rectangle-line':
        'fill-color-1 fill-color-2 fill-style stroke-color-1 stroke-color-2 stroke-width stroke-pattern font-family font-size text-align line-type opacity arrange align-1 align-2',
      text: 'stroke-color-1 stroke-color-2 font-family font-size text-align opacity arrange',
      'highlighter-defaults': 'stroke-color-1 stroke-color-2 pen-width opacity arrange',
      image: 'opacity arrange',
    });
    const unnamed = await js(`
      return Array.from(document.querySelectorAll('[data-slot=style-inspector] [data-slot=toggle]'))
        .filter((t) => !t.getAttribute('aria-label') || !['true', 'false'].includes(t.getAttribute('aria-pressed')))
        .map((t) => t.outerHTML.slice(0, 100));`);
    assert.deepEqual(unnamed, []);
    // A click changes the sample, and the pressed state follows.
    await (await session.find(trigger('rectangle-line', 'Dashed stroke'))).click();
    await session.waitFor(
      `return document.querySelector('${trigger('rectangle-line', 'Dashed stroke')}').getAttribute('aria-pressed') === 'true';`,
    );
  });

  for (const dark of [false, true]) {
    const theme = dark ? 'dark' : 'light';
    test(`panels and popovers, ${theme}: shots and accessibility rules`, async () => {
      await setTheme(session, dark);
      await shot(session, `inspector-panels-${theme}`);
      const panelViolations = await runAxe(session);
      assert.deepEqual(panelViolations, [], `panels ${theme}`);
      for (const popover of POPOVERS) {
        await (await session.find(trigger(popover.sample, popover.trigger))).click();
        await session.waitFor('return !!document.querySelector("[data-slot=popover-content][data-open]");');
        if (popover.tab) {
          await js(
            `Array.from(document.querySelectorAll('[data-slot=popover-content] [role=tab]')).find((t) => t.textContent === arguments[0]).click();`,
            popover.tab,
          );
          await session.waitFor(
            `return document.querySelector('[data-slot=popover-content] [role=tab][aria-selected=true]')?.textContent === '${popover.tab}';`,
          );
        }
        await shot(session, `inspector-${popover.name}-${theme}`);
        const violations = await runAxe(session);
        assert.deepEqual(violations, [], `${popover.name} ${theme}`);
        await session.keys([Keys.Escape]);
        await session.waitFor('return !document.querySelector("[data-slot=popover-content]");');
      }
    });
  }
});
