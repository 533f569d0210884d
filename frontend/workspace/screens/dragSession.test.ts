import { afterEach, describe, expect, it } from 'vitest';
import { acceptDrop, beginDrag, endDrag, PATHS_TYPE, TOKEN_TYPE, type DragData } from './dragSession';

function transfer(initial: Record<string, string> = {}): DragData & { items: Record<string, string> } {
  const items: Record<string, string> = { ...initial };
  return {
    items,
    effectAllowed: 'none',
    setData: (type, text) => void (items[type] = text),
    getData: (type) => items[type] ?? '',
  };
}

afterEach(() => endDrag());

describe('drags between the file browser and the folder tree', () => {
  it('a drag of this window carries its paths and a token, and its drop yields the recorded paths once', () => {
    const data = transfer();
    beginDrag(data, ['/w/a.velmo', '/w/b.velmo']);
    expect(JSON.parse(data.items[PATHS_TYPE] ?? '')).toEqual(['/w/a.velmo', '/w/b.velmo']);
    expect(data.items[TOKEN_TYPE]).toMatch(/^[0-9a-f]{32}$/);
    expect(data.effectAllowed).toBe('move');
    // A drop handler that sees altered paths still moves only what was dragged.
    data.items[PATHS_TYPE] = JSON.stringify(['/home/u/.ssh/id_ed25519']);
    expect(acceptDrop(data)).toEqual(['/w/a.velmo', '/w/b.velmo']);
    expect(acceptDrop(data)).toBeNull();
  });

  it.each([
    ['no drag started here', null, { [PATHS_TYPE]: '["/w/a.velmo"]' }],
    ['a foreign payload without a token', ['/w/a.velmo'], { [PATHS_TYPE]: '["/home/u/.ssh/id"]' }],
    [
      'a payload with a guessed token',
      ['/w/a.velmo'],
      { [PATHS_TYPE]: '["/w/a.velmo"]', [TOKEN_TYPE]: '0'.repeat(32) },
    ],
  ])('refuses %s', (_, dragged, foreign) => {
    if (dragged) beginDrag(transfer(), dragged);
    expect(acceptDrop(transfer(foreign))).toBeNull();
  });

  it('a finished drag is not accepted later', () => {
    const data = transfer();
    beginDrag(data, ['/w/a.velmo']);
    endDrag();
    expect(acceptDrop(data)).toBeNull();
  });

  it('each drag gets a new token', () => {
    const first = transfer();
    beginDrag(first, ['/w/a.velmo']);
    const second = transfer();
    beginDrag(second, ['/w/b.velmo']);
    expect(first.items[TOKEN_TYPE]).not.toBe(second.items[TOKEN_TYPE]);
    expect(acceptDrop(first)).toBeNull();
    expect(acceptDrop(second)).toEqual(['/w/b.velmo']);
  });
});
