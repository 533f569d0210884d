import { useEffect, useRef } from 'react';
import { HexAlphaColorPicker } from 'react-colorful';
import { formatHex, normalizeColor, parseColor } from './parseColor';
import { isColorToken, resolveColor } from './palettes';

export type ColorReport = (color: string, final: boolean) => void;

/**
 * The hex colour the free picker starts from. The picker only understands hex: a token goes through
 * the current palette and other CSS colour text through our parser; what reads as neither shows black.
 */
export function pickerStartColor(value: string | undefined, darkMode: boolean): string {
  if (!value) return '#000000';
  const text = isColorToken(value) ? resolveColor(value, darkMode) : value;
  return (text !== undefined && normalizeColor(text)) || '#000000';
}

/**
 * Saturation area with hue and opacity strips. Every move reports the colour with final = false;
 * the end of the gesture (pointer released, key released) reports the last colour with final = true,
 * so that one drag becomes one undoable edit.
 */
export function FreeColorPicker({
  value,
  darkMode,
  onChange,
}: {
  value: string | undefined;
  darkMode: boolean;
  onChange: ColorReport;
}) {
  const last = useRef<string | null>(null);
  const release = useRef<(() => void) | null>(null);

  const finish = () => {
    release.current?.();
    release.current = null;
    if (last.current !== null) {
      onChange(last.current, true);
      last.current = null;
    }
  };

  useEffect(() => () => release.current?.(), []);

  const onPointerDown = () => {
    if (release.current) return;
    // The pointer may be released outside the picker while dragging.
    const onUp = () => finish();
    window.addEventListener('pointerup', onUp);
    window.addEventListener('pointercancel', onUp);
    release.current = () => {
      window.removeEventListener('pointerup', onUp);
      window.removeEventListener('pointercancel', onUp);
    };
  };

  return (
    <div
      data-slot="free-color-picker"
      className="free-color-picker"
      onPointerDown={onPointerDown}
      onKeyUp={finish}
    >
      <HexAlphaColorPicker
        color={pickerStartColor(value, darkMode)}
        onChange={(hex) => {
          const rgba = parseColor(hex);
          if (!rgba) return;
          const color = formatHex(rgba);
          last.current = color;
          onChange(color, false);
        }}
      />
    </div>
  );
}
