// The test build's editor page: an editor filling the window, reachable from page script as
// `window.app.editor` (the name the application controller gives it) so that end-to-end checks
// and probes can drive it before the application shows one. Never part of the product build.
import { attachInput } from './input';
import { loadEngine } from './loadEngine';

interface TestPageApp {
  app?: Record<string, unknown>;
}

async function start(): Promise<void> {
  document.body.style.margin = '0';
  const host = document.getElementById('editor') ?? document.body;
  Object.assign(host.style, { position: 'fixed', left: '0', top: '0', right: '0', bottom: '0' });
  const engine = await loadEngine();
  const editor = engine.createEditor(host);
  editor.fit();
  editor.newDoc();
  window.addEventListener('resize', () => editor.fit());
  const input = attachInput(editor);
  const page = window as unknown as TestPageApp;
  page.app = { ...page.app, editor, engine, input };
}

start().catch((error: unknown) => console.error('The editor page failed to start:', error));
