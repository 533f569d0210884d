import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchApp, makeHome, removeHome } from './lib/app.mjs';
import { openGallery, runAxe, setTheme, shot, showPage } from './lib/gallery.mjs';
import { Keys } from './lib/webdriver.mjs';

// The interface kit in the real window: the gallery page of the test build, driven like a user.
describe('interface kit in the real window', () => {
  let app;
  let home;
  let session;
  const activeId = () => session.execute('return document.activeElement?.id ?? "";');
  const inside = (selector) =>
    session.execute(`return !!document.querySelector('${selector}')?.contains(document.activeElement);`);
  const exists = (selector) => session.execute(`return !!document.querySelector('${selector}');`);
  const text = (selector) =>
    session.execute(`return document.querySelector('${selector}')?.textContent ?? null;`);
  const waitGone = (selector) => session.waitFor(`return !document.querySelector('${selector}');`);
  const waitThere = (selector) => session.waitFor(`return !!document.querySelector('${selector}');`);
  // For the shots only: a click that lands while the previous pop-up is still closing is tried once more.
  const openForShot = async (trigger, selector) => {
    await (await session.find(trigger)).click();
    try {
      await session.waitFor(`return !!document.querySelector('${selector}');`, { timeoutMs: 3000 });
    } catch {
      await (await session.find(trigger)).click();
      await waitThere(selector);
    }
  };

  before(async () => {
    home = makeHome();
    app = await launchApp({ home });
    session = app.session;
    await session.setWindowRect({ width: 1280, height: 900 });
    await openGallery(session);
  });

  after(async () => {
    await app?.stop();
    if (home) removeHome(home);
  });

  test('a dialog keeps focus inside, closes on Escape and gives focus back to its trigger', async () => {
    await showPage(session, 'overlays');
    await (await session.find('#open-dialog')).click();
    await waitThere('[data-slot="dialog-content"][data-open]');
    await session.waitFor('return !!document.activeElement?.closest("[data-slot=dialog-content]");');
    // Past the last control the primitive's focus guard hands focus back to the first; give that
    // hand-over a moment, then focus must be inside again.
    const focusInside = async (what) => {
      // The next Tab must start from inside: pressed while the guard still holds focus, it would
      // move on from the guard to whatever follows the dialog.
      const inContent = 'return !!document.activeElement?.closest("[data-slot=dialog-content]");';
      if (
        await session.waitFor(inContent, { timeoutMs: 5000 }).then(
          () => true,
          () => false,
        )
      )
        return;
      try {
        await session.waitFor(
          // The trap's own guard element moves focus back in on its next turn: it counts as inside.
          'const a = document.activeElement; return !!(a?.closest("[data-slot=dialog-content]") || a?.matches("[data-base-ui-focus-guard][data-type=inside]"));',
          { timeoutMs: 5000 },
        );
      } catch {
        const where = await session.execute('return document.activeElement?.outerHTML.slice(0, 160);');
        assert.fail(`${what}: focus left the dialog for ${where}`);
      }
    };
    for (let i = 0; i < 6; i++) {
      await session.keys([Keys.Tab]);
      await focusInside(`after ${i + 1} Tab presses`);
    }
    await session.keys([Keys.Tab], [Keys.Shift]);
    await focusInside('after Shift+Tab');
    await session.keys([Keys.Escape]);
    await waitGone('[data-slot="dialog-content"]');
    assert.equal(await activeId(), 'open-dialog');
  });

  test('menus work from the keyboard: arrows skip disabled items, Enter runs, Right opens a sub-menu', async () => {
    await showPage(session, 'menus');
    const trigger = await session.find('#open-menu');
    await session.execute('arguments[0].focus();', [trigger.reference()]);
    await session.keys([Keys.ArrowDown]);
    await waitThere('[data-slot="dropdown-menu-content"][data-open]');
    const highlighted = () =>
      session.execute('return document.querySelector("[data-highlighted]")?.textContent ?? "";');
    await session.waitFor(
      'return !!document.querySelector("[data-highlighted]") && !!document.activeElement?.closest("[data-slot=dropdown-menu-content]");',
    );
    const seen = [await highlighted()];
    for (let i = 0; i < 2; i++) {
      await session.keys([Keys.ArrowDown]);
      seen.push(await highlighted());
    }
    assert.match(seen[0], /^New File/);
    assert.ok(!seen.some((t) => t.startsWith('Open')), `the disabled item was never highlighted: ${seen}`);
    assert.match(seen[1], /^Save/);
    assert.match(seen[2], /Export/);
    await session.keys([Keys.ArrowRight]);
    await waitThere('[data-slot="dropdown-menu-sub-content"][data-open]');
    await session.waitFor('return document.querySelector("[data-highlighted]")?.textContent === "PNG";');
    await session.keys([Keys.ArrowDown, Keys.Enter]);
    await waitGone('[data-slot="dropdown-menu-content"]');
    assert.equal(await text('#menu-result'), 'Export SVG');

    // Enter on a plain item runs it.
    await session.execute('arguments[0].focus();', [trigger.reference()]);
    await session.keys([Keys.ArrowDown]);
    await waitThere('[data-slot="dropdown-menu-content"][data-open]');
    await session.waitFor(
      'return !!document.querySelector("[data-highlighted]") && !!document.activeElement?.closest("[data-slot=dropdown-menu-content]");',
    );
    await session.keys([Keys.ArrowDown, Keys.Enter]);
    await waitGone('[data-slot="dropdown-menu-content"]');
    assert.equal(await text('#menu-result'), 'Save');
  });

  test('a right-click opens the context menu at the pointer', async () => {
    await showPage(session, 'menus');
    const area = await session.find('#context-area');
    const box = await area.rect();
    await session.contextClick(area, { x: -60, y: -30 });
    await waitThere('[data-slot="context-menu-content"][data-open]');
    const menu = await (await session.find('[data-slot="context-menu-content"]')).rect();
    const pointer = {
      x: box.x + box.width / 2 - 60,
      y: box.y + box.height / 2 - 30,
    };
    assert.ok(
      Math.abs(menu.x - pointer.x) <= 12 && Math.abs(menu.y - pointer.y) <= 12,
      `menu at ${JSON.stringify(menu)}, pointer at ${JSON.stringify(pointer)}`,
    );
    await shot(session, 'context-menu-light');
    await session.keys([Keys.Escape]);
    await waitGone('[data-slot="context-menu-content"]');
  });

  test('slider and switch answer their keys', async () => {
    await showPage(session, 'inputs');
    const thumb = await session
      .find('[aria-label="Opacity"] input, input[aria-label="Opacity"]')
      .catch(() => null);
    const input = thumb ?? (await session.find('[data-slot="slider-thumb"] input'));
    await session.execute('arguments[0].focus();', [input.reference()]);
    await session.keys([Keys.ArrowRight, Keys.ArrowRight]);
    await session.waitFor('return document.getElementById("slider-state").textContent.startsWith("0.7 /");');
    assert.match(await text('#slider-state'), /^0\.7 \/ 0\.7$/);
    await session.keys([Keys.Home]);
    await session.waitFor('return document.getElementById("slider-state").textContent.startsWith("0 /");');

    const grid = await session.find('[aria-label="Show grid"]');
    assert.equal(await grid.computedRole(), 'switch');
    await session.execute('arguments[0].focus();', [grid.reference()]);
    assert.equal(await text('#switch-state'), 'on');
    await session.keys([Keys.Space]);
    await session.waitFor('return document.getElementById("switch-state").textContent === "off";');
    await session.keys([Keys.Enter]);
    await session.waitFor('return document.getElementById("switch-state").textContent === "on";');
  });

  test('Ctrl+B toggles the sidebar on the page but not inside a text field', async () => {
    await showPage(session, 'buttons');
    const state = () => session.execute('return document.getElementById("sidebar-state").dataset.state;');
    assert.equal(await state(), 'expanded');
    await session.execute('document.activeElement?.blur();');
    await session.keys(['b'], [Keys.Control]);
    await session.waitFor('return document.getElementById("sidebar-state").dataset.state === "collapsed";');
    assert.equal(
      await session.execute('return document.querySelector("[data-slot=sidebar-container]").inert;'),
      true,
    );
    await shot(session, 'sidebar-collapsed-light');
    const field = await session.find('[aria-label="Scratch field"]');
    await field.click();
    await session.keys(['b'], [Keys.Control]);
    assert.equal(await state(), 'collapsed');
    await session.execute('document.activeElement?.blur();');
    await session.keys(['b'], [Keys.Control]);
    await session.waitFor('return document.getElementById("sidebar-state").dataset.state === "expanded";');
  });

  test('the sidebar becomes a sheet at 767 px and stays a panel at 768 px', async () => {
    const inner = () => session.execute('return window.innerWidth;');
    const setInnerWidth = async (width) => {
      const rect = await session.getWindowRect();
      const chrome = rect.width - (await inner());
      await session.setWindowRect({ width: width + chrome, height: 900 });
      await session.waitFor(`return window.innerWidth === ${width};`);
    };
    try {
      await setInnerWidth(767);
      await session.waitFor('return document.getElementById("sidebar-state").dataset.mobile === "true";');
      await session.execute('document.activeElement?.blur();');
      await session.keys(['b'], [Keys.Control]);
      await waitThere('[data-mobile="true"][data-slot="sidebar"]');
      await shot(session, 'sidebar-sheet-light');
      await session.keys([Keys.Escape]);
      await waitGone('[data-mobile="true"][data-slot="sidebar"]');
      assert.equal(
        await session.execute('return document.getElementById("sidebar-state").dataset.openMobile;'),
        'false',
      );

      await setInnerWidth(768);
      await session.waitFor('return document.getElementById("sidebar-state").dataset.mobile === "false";');
      assert.ok(await exists('[data-slot="sidebar-container"]'));
    } finally {
      // A sheet left open would keep the rest of the page inert for the checks after this one.
      if (await exists('[data-mobile="true"][data-slot="sidebar"]')) {
        await shot(session, 'sidebar-sheet-left-open');
        await session.keys([Keys.Escape]);
        await waitGone('[data-mobile="true"][data-slot="sidebar"]');
      }
      await session.setWindowRect({ width: 1280, height: 900 });
      await session.waitFor('return document.getElementById("sidebar-state").dataset.mobile === "false";');
    }
  });

  test('the colour field reads colour text and passes on only normalised hex', async () => {
    await showPage(session, 'colors');
    const cases = [
      ['#F00', '#ff0000'],
      ['rebeccapurple', '#663399'],
      ['Red', '$blue9'],
      ['rgba(255,0,0,0.5)', '#ff000080'],
      ['rgb(300,-5,0)', '#ff0000'],
    ];
    for (const [typed, expected] of cases) {
      await (await session.find('#reset-color')).click();
      await session.waitFor('return document.getElementById("color-value").textContent === "$blue9";');
      const field = await session.find('#picker-rgb input[aria-label="Colour"]');
      await session.setFieldText(field, typed);
      await session.keys([Keys.Enter]);
      await session.waitFor(
        `return document.getElementById("color-report").textContent === ${JSON.stringify(`${expected} final`)};`,
      );
      assert.equal(await text('#color-value'), expected, typed);
    }
    // The free picker shows a token through the palette: no NaN positions.
    const styles = await session.execute(
      'return [...document.querySelectorAll("#picker-rgb .react-colorful__pointer")].map((p) => p.getAttribute("style"));',
    );
    assert.ok(styles.length >= 3 && styles.every((s) => !s.includes('NaN')), styles.join(' | '));
  });

  test('every icon-only button has a non-empty accessible name', async () => {
    const missing = [];
    for (const page of ['buttons', 'inputs', 'overlays', 'menus', 'colors']) {
      await showPage(session, page);
      const buttons = await session.findAll(
        'button, [role="button"], [role="switch"], [role="slider"], a[href]',
      );
      for (const button of buttons) {
        const visibleText = (await button.text()).trim();
        if (visibleText) continue;
        const label = (await button.computedLabel()).trim();
        if (!label)
          missing.push(`${page}: ${await button.property('outerHTML').then((h) => String(h).slice(0, 120))}`);
      }
    }
    assert.deepEqual(missing, []);
  });

  test('the light and dark shots of every page, and axe over both themes', async () => {
    const findings = {};
    for (const dark of [false, true]) {
      const theme = dark ? 'dark' : 'light';
      await setTheme(session, dark);
      for (const page of ['buttons', 'inputs', 'overlays', 'menus', 'icons', 'colors']) {
        await showPage(session, page);
        await shot(session, `${page}-${theme}`);
        const violations = await runAxe(session);
        assert.ok(Array.isArray(violations), JSON.stringify(violations));
        findings[`${page}-${theme}`] = violations;
      }
      // Pop-ups render in portals at the end of the page; the root's class themes them too.
      await showPage(session, 'overlays');
      await (await session.find('#open-popover')).click();
      await waitThere('[data-slot="popover-content"][data-open]');
      await shot(session, `popover-${theme}`);
      await session.keys([Keys.Escape]);
      await waitGone('[data-slot="popover-content"]');
      await (await session.find('#open-dialog')).click();
      await waitThere('[data-slot="dialog-content"][data-open]');
      await shot(session, `dialog-${theme}`);
      findings[`dialog-${theme}`] = await runAxe(session);
      await session.keys([Keys.Escape]);
      await waitGone('[data-slot="dialog-content"]');
      await showPage(session, 'menus');
      await openForShot('#open-menu', '[data-slot="dropdown-menu-content"][data-open]');
      await shot(session, `menu-${theme}`);
      findings[`menu-${theme}`] = await runAxe(session);
      await session.keys([Keys.Escape]);
      await waitGone('[data-slot="dropdown-menu-content"]');
    }
    await setTheme(session, false);
    // Reported in full for the note; the test fails on serious findings in our own markup.
    console.log(`axe findings: ${JSON.stringify(findings, null, 1)}`);
    const serious = Object.entries(findings).flatMap(([where, list]) =>
      list
        .filter((v) => (v.impact === 'critical' || v.impact === 'serious') && v.id !== 'color-contrast')
        .map((v) => `${where}: ${v.id} ${v.targets.join(', ')}`),
    );
    assert.deepEqual(serious, []);
  });

  test('opening the popover with the full 156-swatch palette', async () => {
    await showPage(session, 'colors');
    const timings = [];
    for (let run = 0; run < 5; run++) {
      const ms = await session.executeAsync(`
        const done = arguments[arguments.length - 1];
        const start = performance.now();
        document.getElementById('open-palette').click();
        const poll = () => {
          const swatches = document.querySelectorAll('#palette-popover [data-slot="color-swatch"]');
          if (swatches.length === 156) requestAnimationFrame(() => done(performance.now() - start));
          else requestAnimationFrame(poll);
        };
        poll();
      `);
      timings.push(ms);
      await session.keys([Keys.Escape]);
      await waitGone('#palette-popover');
    }
    assert.equal(timings.length, 5);
    console.log(
      `palette popover open (ms, to the first frame with all 156 swatches): ${timings.map((t) => t.toFixed(1)).join(', ')}`,
    );
  });
});
