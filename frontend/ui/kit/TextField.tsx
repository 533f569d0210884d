import { useEffect, useId, useState, type KeyboardEvent } from 'react';
import { mergeClassNames } from '../lib/classNames';

export type TextFieldProps = {
  label?: string;
  id?: string;
  title?: string;
  disabled?: boolean;
  value?: string;
  type?: string;
  className?: string;
  maxLength?: number;
  'aria-label'?: string;
  /** Enter reports the text even when unchanged; leaving the field reports it only when changed. */
  onChange?: (text: string) => void;
};

/** A single-line field that keeps its own text and reports it on commit, not on every key. */
export function TextField({
  label,
  id,
  title,
  disabled,
  value,
  type = 'text',
  className,
  maxLength,
  onChange,
  ...rest
}: TextFieldProps) {
  const [text, setText] = useState(value ?? '');
  const generatedId = useId();
  const fieldId = label ? generatedId : id;

  // The owner's value wins over what is being typed.
  useEffect(() => setText(value ?? ''), [value]);

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') onChange?.(text);
  };
  const onBlur = () => {
    if (text !== (value ?? '')) onChange?.(text);
  };

  return (
    <div className="relative w-full">
      {label && (
        <label
          htmlFor={fieldId}
          title={title}
          className="absolute top-0 left-0 flex size-7 items-center justify-center text-xs text-muted-foreground"
        >
          {label}
        </label>
      )}
      <input
        id={fieldId}
        type={type}
        title={title}
        disabled={disabled}
        value={text}
        maxLength={maxLength}
        aria-label={rest['aria-label']}
        onChange={(event) => setText(event.target.value)}
        onKeyDown={onKeyDown}
        onBlur={onBlur}
        className={mergeClassNames(
          'h-7 w-full rounded-md border-none bg-accent px-2 py-1 text-xs text-foreground outline-none focus-visible:ring-1 focus-visible:ring-ring disabled:cursor-not-allowed disabled:opacity-50',
          label && 'pl-7',
          className,
        )}
      />
    </div>
  );
}
TextField.displayName = 'TextField';
