// Listening to one of the editor's events from a component: subscribed while the editor is known,
// removed when the component unmounts or the editor changes. The latest handler runs, so passing
// a new function on every render neither re-subscribes nor misses an event.
import { useEffect, useRef } from 'react';

import type { EventSource } from '../web/events';

export function useEditorEvent<Editor, Payload>(
  editor: Editor | null | undefined,
  source: (editor: Editor) => EventSource<Payload> | undefined,
  handler: (payload: Payload, editor: Editor) => void,
): void {
  const latest = useRef(handler);
  latest.current = handler;
  const pick = useRef(source);
  pick.current = source;
  useEffect(() => {
    if (!editor) return undefined;
    const subscription = pick.current(editor)?.addListener((payload) => latest.current(payload, editor));
    return () => subscription?.dispose();
  }, [editor]);
}

/** A value kept current in a ref, for callbacks that must not change identity. */
export function useLatest<T>(value: T): { readonly current: T } {
  const ref = useRef(value);
  ref.current = value;
  return ref;
}
