// Opens the interface gallery (test builds only) inside the real program and takes its shots.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { artifactsDir } from './app.mjs';

export const shotsDir = join(artifactsDir, 'ui-kit');
const frontend = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'frontend');

export async function openGallery(session, page = 'buttons') {
  const url = await session.url();
  if (!/\/gallery\.html/.test(url)) {
    await session.navigate(new URL('/gallery.html', url).href);
    await session.waitFor("return !!document.getElementById('gallery-page');");
  }
  await showPage(session, page);
}

export async function showPage(session, page) {
  await session.execute(`location.hash = '#${page}';`);
  await session.waitFor(`return document.getElementById('gallery-page')?.dataset.page === '${page}';`);
}

export function setTheme(session, dark) {
  return session.execute(`document.documentElement.classList.toggle('dark', ${dark});`);
}

// Finishes every animation at once and waits for the faces the kit uses, so shots are stable.
export function settle(session) {
  return session.executeAsync(`
    const done = arguments[arguments.length - 1];
    document.documentElement.classList.add('no-motion');
    const faces = ['400 14px Inter', '500 14px Inter', '600 14px Inter', '14px Newsreader', '14px "JetBrains Mono"', '14px Quillaine'];
    Promise.all(faces.map((f) => document.fonts.load(f)))
      .then(() => document.fonts.ready)
      .then(() => requestAnimationFrame(() => requestAnimationFrame(() => done(true))), (e) => done(String(e)));
  `);
}

export async function shot(session, name) {
  await settle(session);
  const png = Buffer.from(await session.screenshot(), 'base64');
  mkdirSync(shotsDir, { recursive: true });
  writeFileSync(join(shotsDir, `${name}.png`), png);
  return png;
}

// axe-core injected into the page; resolves with its violations (id, impact, help, targets).
export async function runAxe(session) {
  const source = readFileSync(
    createRequire(join(frontend, 'package.json')).resolve('axe-core/axe.min.js'),
    'utf8',
  );
  await session.execute(`if (!window.axe) { ${source}\n }`);
  return session.executeAsync(`
    const done = arguments[arguments.length - 1];
    window.axe.run(document, { resultTypes: ['violations'] }).then(
      (r) => done(r.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help,
        targets: v.nodes.map((n) => n.target.join(' ')).slice(0, 8),
        details: v.nodes.slice(0, 4).map((n) => n.failureSummary) }))),
      (e) => done({ error: String(e) }));
  `);
}
