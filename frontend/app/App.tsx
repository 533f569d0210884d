import { useEffect, useState } from 'react';
import { loadEngine } from '../engine/web/loadEngine';
import { RootLayout } from './shell/RootLayout';
import { afterFirstFrame } from './startup/firstFrame';

type EngineState =
  { status: 'loading' } | { status: 'ready'; version: string } | { status: 'failed'; message: string };

// The window's content, with the engine's state announced (and shown when it failed to start).
export function App() {
  const [engine, setEngine] = useState<EngineState>({ status: 'loading' });

  useEffect(() => {
    afterFirstFrame()
      .then(loadEngine)
      .then((module) => setEngine({ status: 'ready', version: module.engineVersion() }))
      .catch((error: unknown) => {
        console.error('Failed to load the engine', error);
        setEngine({ status: 'failed', message: String(error) });
      });
  }, []);

  return (
    <div className="app-root" data-engine-status={engine.status}>
      <RootLayout />
      <p
        id="engine-status"
        role="status"
        className={
          engine.status === 'failed'
            ? 'fixed bottom-4 left-1/2 -translate-x-1/2 text-sm text-destructive'
            : 'sr-only'
        }
      >
        {engine.status === 'loading' && 'Starting the engine…'}
        {engine.status === 'ready' && `Engine ${engine.version}`}
        {engine.status === 'failed' && `The engine failed to start: ${engine.message}`}
      </p>
    </div>
  );
}
