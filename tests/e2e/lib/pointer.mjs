// W3C pointer actions for window checks. Moves with origin "viewport" reach the page as trusted
// pointer events at layout pixels.

/** One mouse's action sequence. */
export const mouse = (actions) => ({
  type: 'pointer',
  id: 'mouse',
  parameters: { pointerType: 'mouse' },
  actions,
});
export const at = (x, y, duration = 0) => ({ type: 'pointerMove', origin: 'viewport', x, y, duration });
export const pause = (duration = 0) => ({ type: 'pause', duration });
export const down = { type: 'pointerDown', button: 0 };
export const up = { type: 'pointerUp', button: 0 };

/**
 * Opens the test build's editor page (`engine=test`: the engine's test module with its test kit)
 * in a 1100 × 800 window and waits for its editor.
 * @param {import('./webdriver.mjs').Session} session
 * @param {{ engine?: 'test' | null }} [options]
 */
export async function openEditorPage(session, { engine = 'test' } = {}) {
  await session.setWindowRect({ width: 1100, height: 800 });
  const url = await session.url();
  await session.navigate(new URL(engine ? `/editor.html?engine=${engine}` : '/editor.html', url).href);
  await session.waitFor('return !!(window.app && window.app.editor);');
}
