// Edits a box's text in place: the canvas hides the text (the engine's text-edit session) and a
// rich-text editor shows it over the box, at the box's place, font and scale. Each change is one
// transaction of the session's one "edit-text" action; Escape or a press on the backdrop closes
// (leaving the rich-text editor's focus does not).
import type { Editor as RichEditor } from '@tiptap/react';
import {
  forwardRef,
  useCallback,
  useEffect,
  useImperativeHandle,
  useLayoutEffect,
  useRef,
  useState,
  type HTMLAttributes,
  type ReactNode,
} from 'react';

import type { CanvasEditor, TextEditLayout } from '../web/editor';
import type { JsonValue } from '../web/engine';
import { placeToolbar } from './placement';
import { loadRichText, richTextKit, type RichTextKit } from './richText/loadRichText';
import { richTextContent } from './richText/textContent';
import { useEditorEvent, useLatest } from './useEditorEvent';

export interface TextInplaceEditorHandle {
  /** Opens the shape's text for editing; false when it cannot be edited. */
  open(shapeId: string): boolean;
  close(): void;
  /** The shape being edited, or null. */
  shape(): string | null;
}

export interface TextInplaceEditorProps extends Omit<HTMLAttributes<HTMLDivElement>, 'onOpen'> {
  editor: CanvasEditor | null;
  /** Shown next to the edited text. */
  toolbar?: ReactNode;
  onMount?: (richEditor: RichEditor) => void;
  onOpen?: (shapeId: string) => void;
  log?: (message: string, error?: unknown) => void;
}

const STACKED = 10000;
const TOOLBAR_DISTANCE = 32;
const defaultLog = (message: string, error?: unknown) => console.error(message, error);
const later = (fn: () => void) => setTimeout(fn, 0);

// Everything typed over replaces the text but keeps the first paragraph and its alignment (a
// selection of the whole document would replace the paragraphs too).
function selectAllText(richText: RichEditor, { TextSelection }: RichTextKit): void {
  richText.commands.command(({ tr }) => {
    tr.setSelection(TextSelection.between(tr.doc.resolve(0), tr.doc.resolve(tr.doc.content.size)));
    return true;
  });
}

export const TextInplaceEditor = forwardRef<TextInplaceEditorHandle, TextInplaceEditorProps>(
  function TextInplaceEditor({ editor, toolbar, onMount, onOpen, log, style, ...boxProps }, ref) {
    const [layout, setLayout] = useState<TextEditLayout | null>(null);
    // Counts openings: the rich-text editor takes the focus once an opening has been drawn (the
    // editing box is hidden while closed).
    const [opened, setOpened] = useState(0);
    // The shape being edited: set before the engine's session opens, cleared before it closes, so
    // every way of closing ends the session once.
    const editing = useRef<string | null>(null);
    const toolbarRef = useRef<HTMLDivElement>(null);
    const editorRef = useLatest(editor);
    const props = useLatest({ onOpen, log: log ?? defaultLog });

    const close = useCallback(() => {
      if (editing.current === null) return;
      editing.current = null;
      const canvas = editorRef.current;
      try {
        canvas?.textEdit.close();
      } catch (error) {
        props.current.log('Closing the text editor failed', error);
      } finally {
        setLayout(null);
        canvas?.focus();
      }
    }, [editorRef, props]);

    // The rich-text editor is made at the first opening, not with the window: most sessions
    // edit no text at first, and making it is a large part of the window's first render.
    const [richEditor, setRichEditor] = useState<RichEditor | null>(null);
    const rich = useRef<RichEditor | null>(null);
    const richText = useCallback(
      (kit: RichTextKit): RichEditor => {
        if (rich.current && !rich.current.isDestroyed) return rich.current;
        const made = new kit.Editor({
          extensions: kit.textEditorExtensions,
          content: '',
          editorProps: {
            handleKeyDown: (_view, event) => {
              if (event.key !== 'Escape' || event.isComposing) return false;
              close();
              return true;
            },
          },
          onUpdate: ({ editor: written }) => {
            const canvas = editorRef.current;
            if (editing.current === null || !canvas) return;
            try {
              setLayout(canvas.textEdit.write(written.getJSON() as JsonValue));
            } catch (error) {
              // The edit's action was ended elsewhere: nothing more can join it.
              props.current.log('Writing the edited text failed', error);
              close();
            }
          },
        });
        rich.current = made;
        setRichEditor(made);
        return made;
      },
      [close, editorRef, props],
    );
    useEffect(() => {
      // Normally started, and waited for, by the window before text can be edited.
      loadRichText().catch((error: unknown) => props.current.log('The text editor failed to load', error));
    }, [props]);
    useEffect(
      () => () => {
        rich.current?.destroy();
        rich.current = null;
      },
      [],
    );

    useEffect(() => {
      if (richEditor) onMount?.(richEditor);
    }, [richEditor, onMount]);

    const open = useCallback(
      (shapeId: string): boolean => {
        const canvas = editorRef.current;
        const kit = richTextKit();
        if (!kit || !canvas || !canvas.getCurrentPage() || !canvas.textEdit.canEdit(shapeId)) return false;
        const shown = richText(kit);
        const text = canvas.shape(shapeId)?.['text'];
        const opened = canvas.textEdit.open(shapeId);
        editing.current = shapeId;
        try {
          shown.commands.setContent(richTextContent(text), { emitUpdate: false });
        } catch (error) {
          props.current.log('The text could not be shown for editing', error);
          shown.commands.setContent(richTextContent(''), { emitUpdate: false });
        }
        setLayout(opened);
        setOpened((count) => count + 1);
        later(() => {
          if (editing.current !== shapeId) return;
          props.current.onOpen?.(shapeId);
          shown.commands.focus();
        });
        return true;
      },
      [editorRef, richText, props],
    );

    useImperativeHandle(ref, () => ({ open, close, shape: () => editing.current }), [open, close]);

    const openSelected = (canvas: CanvasEditor) => {
      const selected = canvas.selection.getShapes();
      if (selected.length === 1 && selected[0] !== undefined) open(selected[0]);
    };
    useEditorEvent(
      editor,
      (e) => e.onDblClick,
      (click) => {
        if (click.shape !== null && editing.current === null) open(click.shape);
      },
    );
    useEditorEvent(
      editor,
      (e) => e.factory.onCreate,
      (made, canvas) => {
        if (made.type !== 'Text' || editing.current !== null) return;
        // A text made just now (the Text tool, a double-click on empty canvas) opens at once;
        // closed with nothing typed, the engine removes it again. After the event that made it:
        // clear the selection, then open once that has settled.
        later(() => {
          canvas.selection.deselectAll();
          later(() => {
            if (editing.current === null) open(made.id);
          });
        });
      },
    );
    useEditorEvent(
      editor,
      (e) => e.onKeyDown,
      (key, canvas) => {
        if (key.key !== 'Enter' || key.ctrlDown || key.altDown || key.metaDown) return;
        if (editing.current === null) openSelected(canvas);
      },
    );
    useEffect(() => {
      const richText = rich.current;
      if (opened === 0 || editing.current === null || !richText) return;
      const kit = richTextKit();
      if (!kit) return;
      richText.commands.focus();
      selectAllText(richText, kit);
    }, [opened, rich]);

    // The session belongs to this component and its editor: unmounting or another editor ends it.
    useEffect(() => close, [editor, close]);

    useLayoutEffect(() => {
      if (!layout || !editor || !toolbarRef.current) return;
      placeToolbar(
        editor,
        toolbarRef.current,
        [
          [layout.left, layout.top],
          [layout.left + layout.width, layout.top + layout.height],
        ],
        TOOLBAR_DISTANCE,
      );
    }, [layout, editor]);

    const [pt, pr, pb, pl] = layout?.padding ?? [0, 0, 0, 0];
    const kit = richTextKit();
    return (
      <>
        {layout && (
          <div
            data-part="text-inplace-backdrop"
            style={{ position: 'fixed', inset: 0, background: 'transparent', zIndex: STACKED }}
            onPointerDown={(event) => {
              event.preventDefault();
              close();
            }}
          />
        )}
        <div
          data-part="text-inplace-editor"
          {...boxProps}
          style={{
            ...style,
            display: layout ? 'flex' : 'none',
            position: 'absolute',
            left: layout?.left ?? 0,
            top: layout?.top ?? 0,
            width: layout?.width ?? 0,
            height: layout?.height ?? 0,
            boxSizing: 'border-box',
            zIndex: STACKED,
            outline: 'none',
            overflow: 'hidden',
            padding: `${pt}px ${pr}px ${pb}px ${pl}px`,
            alignItems: layout?.alignItems ?? 'start',
            transform: `scale(${layout?.scale ?? 1})`,
            transformOrigin: 'center',
          }}
        >
          {richEditor && kit && (
            <kit.RichTextEditorComponent
              editor={richEditor}
              fontFamily={layout?.fontFamily ?? ''}
              fontSize={layout?.fontSize ?? 16}
              fontWeight={layout?.fontWeight ?? 400}
              color={layout?.color ?? ''}
              lineHeight={layout?.lineHeight ?? 1.2}
              textHeight={layout?.textHeight ?? 0}
              paragraphSpacing={layout?.paragraphSpacing ?? 1}
              alignItems={layout?.alignItems ?? 'start'}
            />
          )}
        </div>
        {layout && toolbar !== undefined && (
          <div
            ref={toolbarRef}
            data-part="text-inplace-toolbar"
            style={{ position: 'absolute', background: 'transparent', zIndex: STACKED, outline: 'none' }}
          >
            {toolbar}
          </div>
        )}
      </>
    );
  },
);
