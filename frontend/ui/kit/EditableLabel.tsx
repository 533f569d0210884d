import {
  useCallback,
  useEffect,
  useImperativeHandle,
  useRef,
  useState,
  type ComponentProps,
  type KeyboardEvent,
  type Ref,
} from 'react';
import { mergeClassNames } from '../lib/classNames';

export type EditableLabelHandle = { startEdit: () => void };

export type EditableLabelProps = Omit<ComponentProps<'span'>, 'ref'> & {
  value: string;
  editable?: boolean;
  /** May be async; a rejection leaves edit mode and is logged (the owner reports the failure). */
  onValueChange?: (value: string) => unknown;
  ref?: Ref<EditableLabelHandle>;
};

const FOCUS_DELAY_MS = 100;
const CLOSE_DELAY_MS = 10;

/** Inline text that turns into a field on double click or `startEdit`, and reports the new text. */
export function EditableLabel({
  value,
  editable = true,
  onValueChange,
  className,
  ref,
  onDoubleClick,
  ...rest
}: EditableLabelProps) {
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState(value);
  const ignoreBlur = useRef(false);
  const committing = useRef(false);
  const input = useRef<HTMLInputElement>(null);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());

  const later = useCallback((ms: number, run: () => void) => {
    const id = setTimeout(() => {
      timers.current.delete(id);
      run();
    }, ms);
    timers.current.add(id);
  }, []);

  useEffect(() => setText(value), [value]);
  useEffect(() => {
    const pending = timers.current;
    return () => {
      for (const id of pending) clearTimeout(id);
      pending.clear();
    };
  }, []);

  const startEdit = useCallback(() => {
    if (!editable) return;
    ignoreBlur.current = true;
    setEditing(true);
    later(FOCUS_DELAY_MS, () => {
      ignoreBlur.current = false;
      input.current?.focus();
      input.current?.select();
    });
  }, [editable, later]);

  useImperativeHandle(ref, () => ({ startEdit }), [startEdit]);

  const commit = async () => {
    // A second Enter while the owner is still renaming must not rename twice.
    if (committing.current) return;
    committing.current = true;
    ignoreBlur.current = true;
    try {
      if (text !== value) await onValueChange?.(text);
    } catch (error) {
      console.error('Failed to rename:', error);
      setText(value);
    } finally {
      committing.current = false;
      later(CLOSE_DELAY_MS, () => setEditing(false));
    }
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      void commit();
    } else if (event.key === 'Escape') {
      ignoreBlur.current = true;
      setEditing(false);
      setText(value);
    }
  };

  const onBlur = () => {
    if (ignoreBlur.current) {
      ignoreBlur.current = false;
      return;
    }
    setEditing(false);
    if (text !== value) {
      Promise.resolve()
        .then(() => onValueChange?.(text))
        .catch((error: unknown) => {
          console.error('Failed to rename:', error);
          setText(value);
        });
    }
  };

  const onDouble = () => {
    if (editable && !editing) startEdit();
  };

  return (
    <>
      <span
        {...rest}
        hidden={editing}
        className={className}
        onDoubleClick={(event) => {
          onDoubleClick?.(event);
          onDouble();
        }}
      >
        {value}
      </span>
      <input
        ref={input}
        hidden={!editing}
        value={text}
        aria-label={rest['aria-label'] ?? 'Name'}
        onChange={(event) => setText(event.target.value)}
        onKeyDown={onKeyDown}
        onBlur={onBlur}
        onDoubleClick={onDouble}
        className={mergeClassNames('border-none bg-transparent outline-none', className)}
      />
    </>
  );
}
