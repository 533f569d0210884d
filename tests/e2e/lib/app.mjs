// Starts the real program under the current X display through WebKitWebDriver, with HOME and the
// XDG folders inside a temporary directory so no test touches a real workspace.
// First: it may start this process's own X server and point DISPLAY at it.
import './display.mjs';
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createSession } from './webdriver.mjs';

const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const velmoBinary = process.env.VELMO_BINARY ?? join(repoRoot, 'build', 'test', 'velmo');
export const artifactsDir = join(repoRoot, 'test-artifacts');

function freePort() {
  return new Promise((resolvePort, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = /** @type {import('node:net').AddressInfo} */ (server.address());
      server.close(() => resolvePort(port));
    });
    server.on('error', reject);
  });
}

async function waitForDriver(baseUrl, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    try {
      const response = await fetch(`${baseUrl}/status`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('WebKitWebDriver did not start');
}

// A fresh home folder for one test (or several runs of the program that share state).
export function makeHome() {
  const home = mkdtempSync(join(tmpdir(), 'velmo-e2e-'));
  for (const dir of ['.config', '.local/share', '.cache', 'Documents', 'Downloads']) {
    mkdirSync(join(home, dir), { recursive: true });
  }
  return home;
}

/** @returns {Record<string, string>} */
export function homeEnvironment(home) {
  return {
    HOME: home,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_DOCUMENTS_DIR: join(home, 'Documents'),
    XDG_DOWNLOAD_DIR: join(home, 'Downloads'),
    // Keeps the GL driver from writing its cache into the home folder while it is being removed.
    MESA_SHADER_CACHE_DISABLE: 'true',
  };
}

// Cleanup is not what the tests check: a folder that cannot be removed is reported, not failed.
export function removeHome(home) {
  try {
    rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  } catch (error) {
    console.warn(`could not remove ${home}: ${error.message}`);
  }
}

// Every process below `pid`: the driver starts the program, which starts the web engine's helpers.
function descendantPids(pid) {
  const parentOf = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parentOf.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone already
    }
  }
  const found = [];
  const queue = [pid];
  while (queue.length) {
    const current = queue.shift();
    for (const [child, parent] of parentOf) {
      if (parent === current) {
        found.push(child);
        queue.push(child);
      }
    }
  }
  return found;
}

function isRunning(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

async function waitForExit(pids, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (pids.some(isRunning) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
  return !pids.some(isRunning);
}

// Launches the program; resolves once the page has loaded. `stop()` ends the session and the driver.
// `binary` and `args` start another copy of the program, or pass it test-build switches.
/** @param {{ home?: string, waitForPage?: boolean, binary?: string, args?: string[] }} [options] */
export async function launchApp({ home, waitForPage = true, binary = velmoBinary, args = [] } = {}) {
  const port = await freePort();
  const baseUrl = `http://127.0.0.1:${port}`;
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, ...homeEnvironment(home) },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let driverOutput = '';
  driver.stdout.on('data', (d) => (driverOutput += d));
  driver.stderr.on('data', (d) => (driverOutput += d));
  const exited = new Promise((r) => driver.on('exit', r));

  try {
    await waitForDriver(baseUrl);
    const session = await createSession(baseUrl, {
      'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] },
    });
    if (waitForPage) {
      await session.waitFor(
        "return document.readyState === 'complete' && !!document.getElementById('root');",
      );
    }
    return {
      session,
      output: () => driverOutput,
      // The program's processes (the UI process first, then WebKit's).
      programPids: () => descendantPids(driver.pid),
      // Ends the session, then waits until the program itself has exited (its exit writes state).
      async stop() {
        const program = descendantPids(driver.pid);
        await session.delete();
        if (!(await waitForExit(program, 10000))) {
          // Some may exit between the check and the kill.
          for (const pid of program) {
            try {
              process.kill(pid, 'SIGKILL');
            } catch {
              // already gone
            }
          }
        }
        driver.kill('SIGTERM');
        await Promise.race([exited, new Promise((r) => setTimeout(r, 5000))]);
      },
    };
  } catch (error) {
    driver.kill('SIGKILL');
    throw new Error(`${error.message}\n--- driver output ---\n${driverOutput}`);
  }
}

// The engine modules the test build embeds beside the product one: the test module (run-time
// checks on) and the bench module (the product's flags), both with the test kit's exports.
const ENGINE_MODULES = {
  test: { script: 'velmo-engine-test.js', factory: 'createVelmoEngineTest' },
  bench: { script: 'velmo-engine-bench.js', factory: 'createVelmoEngineBench' },
};

// An async script for Session.executeAsync that gives `body` a fresh instance of an engine module
// ("test" or "bench") as `engine` (loading the module's script if the page has not yet) and
// finishes with what `body` returns, or { error } when it throws.
export function withEngine(body, which = 'test') {
  const { script, factory } = ENGINE_MODULES[which];
  return `
    const done = arguments[arguments.length - 1];
    (async () => {
      if (!window.${factory}) {
        await new Promise((resolve, reject) => {
          const script = document.createElement('script');
          script.src = './engine/${script}';
          script.onload = resolve;
          script.onerror = () => reject(new Error('engine script failed to load'));
          document.head.appendChild(script);
        });
      }
      const engine = await window.${factory}({ locateFile: (p) => './engine/' + p });
      ${body}
    })().then(done, (error) => done({ error: String(error && error.stack || error) }));
  `;
}

// Shows the editor view and waits until the editor has followed its element (it is 0 × 0 while
// the view is hidden; the size comes with the next layout).
/** @param {import('./webdriver.mjs').Session} session */
export async function showEditor(session) {
  await session.execute("window.app.stores.view.getState().setView('editor');");
  const sizes = `const host = document.querySelector('[data-slot="editor-view"] .editor-host');
     const r = host ? host.getBoundingClientRect() : { width: 0, height: 0 };
     const element = [Math.floor(r.width * devicePixelRatio), Math.floor(r.height * devicePixelRatio)];
     return { editor: window.app.editor ? window.app.editor.getSize() : null, element };`;
  try {
    await session.waitFor(
      `const { editor, element } = (() => { ${sizes} })();
       return !!editor && editor[0] > 0 && editor[0] === element[0] && editor[1] === element[1];`,
      { timeoutMs: 5000 },
    );
  } catch {
    const { editor, element } = await session.execute(sizes);
    throw new Error(`the editor (${editor}) did not follow its element (${element})`);
  }
}
