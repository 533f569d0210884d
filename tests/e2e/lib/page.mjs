// Scripts run in the application's page over WebDriver. A body is the inside of an async function
// that sees `args` (the values passed in) and `app` (`window.app`).
import { launchApp } from './app.mjs';

/**
 * Answers `{ ok }` with the body's value, or `{ error }` with the text of what it threw.
 * @param {import('./webdriver.mjs').Session} session
 * @param {string} body
 * @param {unknown[]} [args]
 * @returns {Promise<{ ok?: any, error?: string }>}
 */
export function inPage(session, body, args = []) {
  return session.executeAsync(
    `const args = [...arguments]; const done = args.pop();
     const app = window.app;
     (async () => { ${body} })().then(
       (v) => done({ ok: v ?? null }),
       (e) => done({ error: String(e && e.message !== undefined ? e.message : e) }));`,
    args,
  );
}

/**
 * The body's value; what it threw is thrown here with the same text.
 * @param {import('./webdriver.mjs').Session} session
 * @param {string} body
 * @param {unknown[]} [args]
 */
export async function runInPage(session, body, args = []) {
  const result = await inPage(session, body, args);
  if (result.error !== undefined) throw new Error(result.error);
  return result.ok;
}

/** @param {import('./webdriver.mjs').Session} session */
export function waitForAppReady(session, timeoutMs = 30000) {
  return session.waitFor('return !!(window.app && window.app.stores.appState.getState().appReady);', {
    timeoutMs,
  });
}

/**
 * Launches the program (see launchApp), gives the window `size` when asked and waits until the
 * application is ready; a program that never gets ready is stopped again.
 * @param {Parameters<typeof launchApp>[0] & { size?: { width: number, height: number } }} [options]
 */
export async function launchReadyApp({ size, ...options } = {}) {
  const app = await launchApp(options);
  try {
    if (size) await app.session.setWindowRect(size);
    await waitForAppReady(app.session);
  } catch (error) {
    await app.stop();
    throw error;
  }
  return app;
}
