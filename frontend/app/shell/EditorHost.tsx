// Puts the editor into the window and hands it to the application once mounted. The editor takes
// no input until start-up has settled (the reopen of the last document included).
import { useEffect, useRef } from 'react';
import { useAppStateStore } from '../stores';
import { mountEditorSurface } from './editorSurface';

export function EditorHost() {
  const container = useRef<HTMLDivElement>(null);
  const ready = useAppStateStore((s) => s.appReady);

  useEffect(() => {
    const element = container.current;
    if (!element) return;
    const editor = mountEditorSurface(element);
    window.app
      ?.appReady(editor)
      .catch((error: unknown) => console.error('Failed to initialize the app:', error));
    return () => editor.dispose();
  }, []);

  return (
    <div
      ref={container}
      className="editor-host relative h-full w-full overflow-hidden"
      data-editor-ready={ready ? 'true' : 'false'}
      inert={!ready}
    />
  );
}
