import { describe, expect, it, vi } from 'vitest';
import { STYLE_FIELDS } from '../inspector/inspectorModel';
import { selectedStyleReader } from './selectedStyles';

function source(initial: string) {
  let text = initial;
  const fieldsText = vi.fn((_names: readonly string[]) => text);
  return { editor: { selection: { fieldsText } }, fieldsText, set: (next: string) => (text = next) };
}

describe('selected style records', () => {
  it('keeps one frozen list while the reading is the same, and reads once a call', () => {
    const s = source('[{"type":"Rectangle","fillColor":"$red4"},{"type":"Line","closedPath":false}]');
    const read = selectedStyleReader(s.editor);
    const first = read();
    expect(first).toEqual([
      { type: 'Rectangle', fillColor: '$red4' },
      { type: 'Line', closedPath: false },
    ]);
    expect(Object.isFrozen(first) && first.every((r) => Object.isFrozen(r))).toBe(true);
    // A move of every shape changes none of the fields read: the same list, nothing to re-render.
    expect(read()).toBe(first);
    expect(s.fieldsText).toHaveBeenCalledTimes(2);
    expect(s.fieldsText).toHaveBeenLastCalledWith(STYLE_FIELDS);
    s.set('[{"type":"Rectangle","fillColor":"$blue4"},{"type":"Line","closedPath":false}]');
    const second = read();
    expect(second).not.toBe(first);
    expect(second[0]).toEqual({ type: 'Rectangle', fillColor: '$blue4' });
  });

  it('an empty selection is an empty list from the start', () => {
    const s = source('[]');
    const read = selectedStyleReader(s.editor);
    const empty = read();
    expect(empty).toEqual([]);
    expect(read()).toBe(empty);
  });
});
