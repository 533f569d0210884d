import { useEffect, useState } from 'react';
import { loadEngine } from '../engine/web/loadEngine';

type EngineState = { status: 'loading' } | { status: 'ready'; version: string } | { status: 'failed'; message: string };

export function App() {
  const [engine, setEngine] = useState<EngineState>({ status: 'loading' });

  useEffect(() => {
    loadEngine()
      .then((module) => setEngine({ status: 'ready', version: module.engineVersion() }))
      .catch((error: unknown) => {
        console.error('Failed to load the engine', error);
        setEngine({ status: 'failed', message: String(error) });
      });
  }, []);

  return (
    <main className="app-root" data-engine-status={engine.status}>
      <header className="app-titlebar" />
      <section className="app-body">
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
