// The test build's editor page: an editor filling the window, reachable from page script as
// `window.app.editor` (the name the application controller gives it) so that end-to-end checks
// and probes can drive it before the application shows one. Never part of the product build.
import { createElement, Fragment } from 'react';
import { createRoot } from 'react-dom/client';

import { EditorOverlays } from '../view/EditorOverlays';
import { FloatingToolbar } from '../view/FloatingToolbar';
import { Engine } from './engine';
import type { EngineModule } from './engineModule';
import { attachInput } from './input';
import { loadEngine } from './loadEngine';

interface TestPageApp {
  app?: Record<string, unknown>;
  createVelmoEngineTest?: (options: { locateFile(path: string): string }) => Promise<TestModule>;
}

interface TestModule extends EngineModule {
  testkitUseMoveTool(): void;
}

// With ?engine=test the editor comes from the test module, whose test kit gives it a tool that
// moves the shape a drag starts on (window checks of input routing); checks of the controllers
// activate the editor's own select tool.
async function loadTestModule(page: TestPageApp): Promise<TestModule> {
  if (!page.createVelmoEngineTest) {
    await new Promise<void>((resolve, reject) => {
      const script = document.createElement('script');
      script.src = './engine/velmo-engine-test.js';
      script.onload = () => resolve();
      script.onerror = () => reject(new Error('The test module failed to load'));
      document.head.appendChild(script);
    });
  }
  const factory = page.createVelmoEngineTest;
  if (!factory) throw new Error('The test module did not register its factory');
  return factory({ locateFile: (path) => `./engine/${path}` });
}

async function start(): Promise<void> {
  document.body.style.margin = '0';
  const host = document.getElementById('editor') ?? document.body;
  Object.assign(host.style, { position: 'fixed', left: '0', top: '0', right: '0', bottom: '0' });
  const page = window as unknown as TestPageApp;
  const testModule =
    new URLSearchParams(location.search).get('engine') === 'test' ? await loadTestModule(page) : null;
  const engine = testModule ? new Engine(testModule) : await loadEngine();
  const editor = engine.createEditor(host);
  editor.fit();
  editor.newDoc();
  testModule?.testkitUseMoveTool();
  window.addEventListener('resize', () => editor.fit());
  const input = attachInput(editor);
  // With ?overlays=1, what the editor shows over its surface, with a plain bar as the floating
  // toolbar (other checks drive the bare surface).
  if (new URLSearchParams(location.search).get('overlays') === '1') {
    const overlays = document.createElement('div');
    host.appendChild(overlays);
    const probeBar = createElement('div', {
      'data-testid': 'probe-toolbar',
      style: { width: 200, height: 32, background: '#8884' },
    });
    createRoot(overlays).render(
      createElement(
        Fragment,
        null,
        createElement(EditorOverlays, { editor }),
        createElement(FloatingToolbar, { editor, toolbar: probeBar }),
      ),
    );
  }
  page.app = { ...page.app, editor, engine, input };
}

start().catch((error: unknown) => console.error('The editor page failed to start:', error));
