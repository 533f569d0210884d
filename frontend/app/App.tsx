import { useEffect, useState } from 'react';
import { loadEngine } from '../engine/web/loadEngine';
import { EditorHost } from './shell/EditorHost';
import { useStore } from 'zustand';
import { explorer } from '../workspace/session';

type EngineState =
  { status: 'loading' } | { status: 'ready'; version: string } | { status: 'failed'; message: string };

export function App() {
  const [engine, setEngine] = useState<EngineState>({ status: 'loading' });
  const view = useStore(explorer.store, (s) => s.view);
  const folder = useStore(explorer.store, (s) => s.currentFolder);

  useEffect(() => {
    loadEngine()
      .then((module) => setEngine({ status: 'ready', version: module.engineVersion() }))
      .catch((error: unknown) => {
        console.error('Failed to load the engine', error);
        setEngine({ status: 'failed', message: String(error) });
      });
  }, []);

  return (
    <main className="app-root" data-engine-status={engine.status} data-view={view}>
      <header className="app-titlebar" />
      <section className="app-folder" hidden={view !== 'folder'} data-folder={folder?.fullPath ?? ''}>
        {folder?.tag === 'drafts' ? 'Drafts' : folder?.fullPath}
      </section>
      <section className="app-body" hidden={view !== 'editor'}>
        <EditorHost />
        <h1>Velmo</h1>
        <p id="engine-status">
          {engine.status === 'loading' && 'Starting the engine…'}
          {engine.status === 'ready' && `Engine ${engine.version}`}
          {engine.status === 'failed' && `The engine failed to start: ${engine.message}`}
        </p>
      </section>
    </main>
  );
}
