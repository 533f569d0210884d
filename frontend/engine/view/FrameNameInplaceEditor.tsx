// Renames a frame in place: the canvas hides the frame's label (the engine's frame-name session)
// and a one-line input shows it at the label's place, font and scale. Each change is one
// transaction of the session's one "edit-text" action. Enter, Escape, the input's blur and a press
// on the backdrop all close; whichever comes first ends the session, the others find it closed.
import {
  forwardRef,
  useCallback,
  useEffect,
  useImperativeHandle,
  useRef,
  useState,
  type HTMLAttributes,
} from 'react';

import type { CanvasEditor, FrameNameLayout } from '../web/editor';
import { useEditorEvent, useLatest } from './useEditorEvent';

export interface FrameNameInplaceEditorHandle {
  /** Opens the frame's name for editing; false when it cannot be renamed in place. */
  open(frameId: string): boolean;
  close(): void;
  /** The frame being renamed, or null. */
  shape(): string | null;
}

export interface FrameNameInplaceEditorProps extends Omit<HTMLAttributes<HTMLDivElement>, 'onOpen'> {
  editor: CanvasEditor | null;
  onOpen?: (frameId: string) => void;
  log?: (message: string, error?: unknown) => void;
}

const STACKED = 10000;
const defaultLog = (message: string, error?: unknown) => console.error(message, error);
const later = (fn: () => void) => setTimeout(fn, 0);

export const FrameNameInplaceEditor = forwardRef<FrameNameInplaceEditorHandle, FrameNameInplaceEditorProps>(
  function FrameNameInplaceEditor({ editor, onOpen, log, style, ...boxProps }, ref) {
    const [layout, setLayout] = useState<FrameNameLayout | null>(null);
    const [name, setName] = useState('');
    // Counts openings: the input takes the focus once an opening has been drawn.
    const [opened, setOpened] = useState(0);
    const editing = useRef<string | null>(null);
    const input = useRef<HTMLInputElement>(null);
    const editorRef = useLatest(editor);
    const props = useLatest({ onOpen, log: log ?? defaultLog });

    const close = useCallback(() => {
      if (editing.current === null) return;
      editing.current = null;
      const canvas = editorRef.current;
      try {
        canvas?.frameName.close();
      } catch (error) {
        props.current.log('Closing the frame name editor failed', error);
      } finally {
        setLayout(null);
        canvas?.focus();
      }
    }, [editorRef, props]);

    const open = useCallback(
      (frameId: string): boolean => {
        const canvas = editorRef.current;
        if (!canvas || !canvas.getCurrentPage() || !canvas.frameName.canEdit(frameId)) return false;
        const opened = canvas.frameName.open(frameId);
        editing.current = frameId;
        const current = canvas.shape(frameId)?.['name'];
        setLayout(opened);
        setName(typeof current === 'string' ? current : '');
        setOpened((count) => count + 1);
        later(() => {
          if (editing.current === frameId) props.current.onOpen?.(frameId);
        });
        return true;
      },
      [editorRef, props],
    );

    const write = (value: string) => {
      setName(value);
      const canvas = editorRef.current;
      if (editing.current === null || !canvas) return;
      try {
        setLayout(canvas.frameName.write(value));
      } catch (error) {
        props.current.log('Writing the frame name failed', error);
        close();
      }
    };

    useImperativeHandle(ref, () => ({ open, close, shape: () => editing.current }), [open, close]);

    useEditorEvent(
      editor,
      (e) => e.onDblClick,
      (click) => {
        if (click.shape !== null && editing.current === null) open(click.shape);
      },
    );
    useEditorEvent(
      editor,
      (e) => e.onKeyDown,
      (key, canvas) => {
        if (key.key !== 'Enter' || key.ctrlDown || key.altDown || key.metaDown || editing.current !== null)
          return;
        const selected = canvas.selection.getShapes();
        if (selected.length === 1 && selected[0] !== undefined) open(selected[0]);
      },
    );

    useEffect(() => close, [editor, close]);

    // After the opening is drawn (the input holds the name): focus it with the name selected.
    useEffect(() => {
      if (opened === 0 || editing.current === null) return;
      input.current?.focus();
      input.current?.select();
    }, [opened]);

    return (
      <>
        {layout && (
          <div
            data-part="frame-name-backdrop"
            style={{ position: 'fixed', inset: 0, background: 'transparent', zIndex: STACKED }}
            onPointerDown={(event) => {
              event.preventDefault();
              close();
            }}
          />
        )}
        {layout && (
          <div
            data-part="frame-name-editor"
            {...boxProps}
            style={{
              ...style,
              display: 'flex',
              position: 'absolute',
              left: layout.left,
              top: layout.top,
              width: layout.width,
              height: layout.height,
              zIndex: STACKED,
              outline: 'none',
              overflow: 'hidden',
              transform: `scale(${layout.scale})`,
              transformOrigin: 'center',
            }}
          >
            <input
              ref={input}
              aria-label="Frame name"
              value={name}
              spellCheck={false}
              onChange={(event) => write(event.target.value)}
              onKeyDown={(event) => {
                if (event.nativeEvent.isComposing) return;
                if (event.key === 'Enter' || event.key === 'Escape') {
                  event.preventDefault();
                  close();
                }
              }}
              onBlur={close}
              style={{
                background: 'transparent',
                outline: 'none',
                border: 'none',
                padding: 0,
                margin: 0,
                width: '100%',
                height: '100%',
                fontFamily: layout.fontFamily ? `"${layout.fontFamily.replace(/["\\]/g, '')}"` : undefined,
                fontSize: layout.fontSize,
                fontWeight: layout.fontWeight,
                color: layout.color,
              }}
            />
          </div>
        )}
      </>
    );
  },
);
