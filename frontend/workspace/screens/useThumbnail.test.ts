// @vitest-environment happy-dom
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFileEntry } from '../files/fileEntry';
import type { ThumbnailLook, ThumbnailRenderer, ThumbnailState } from './thumbnails';
import { useThumbnail } from './useThumbnail';

// A size observer the test drives: it reports the widths it is told to.
const observed = new Map<Element, ResizeObserverCallback>();
class FakeResizeObserver {
  constructor(private readonly callback: ResizeObserverCallback) {}
  observe(element: Element) {
    observed.set(element, this.callback);
  }
  unobserve(element: Element) {
    observed.delete(element);
  }
  disconnect() {}
}

function resize(element: HTMLElement, width: number) {
  const callback = observed.get(element);
  if (!callback) throw new Error('the area is not observed');
  callback(
    [{ target: element, contentRect: { width } } as unknown as ResizeObserverEntry],
    {} as ResizeObserver,
  );
}

// A picture area whose laid-out size the test sets.
function areaOf(size: { width: number }) {
  const element = document.createElement('div');
  Object.defineProperty(element, 'clientWidth', { get: () => size.width });
  Object.defineProperty(element, 'clientHeight', { get: () => Math.round((size.width * 3) / 4) });
  return element;
}

const drawn = (): Promise<ThumbnailState> =>
  Promise.resolve({ status: 'ready', picture: document.createElement('canvas') });

// A visibility observer the test drives.
const watched = new Map<Element, IntersectionObserverCallback>();
class FakeIntersectionObserver {
  constructor(private readonly callback: IntersectionObserverCallback) {}
  observe(element: Element) {
    watched.set(element, this.callback);
  }
  unobserve(element: Element) {
    watched.delete(element);
  }
  disconnect() {}
}

function show(element: HTMLElement, shown: boolean) {
  const callback = watched.get(element);
  if (!callback) throw new Error('the card is not watched');
  act(() =>
    callback(
      [{ target: element, isIntersecting: shown } as unknown as IntersectionObserverEntry],
      {} as IntersectionObserver,
    ),
  );
}

function harness(result: () => Promise<ThumbnailState> = drawn) {
  const looks: (ThumbnailLook | undefined)[] = [];
  const signals: AbortSignal[] = [];
  const renderer: ThumbnailRenderer = {
    load: vi.fn((_path: string, _version: unknown, signal: AbortSignal, look?: ThumbnailLook) => {
      looks.push(look);
      signals.push(signal);
      return result();
    }),
  };
  const size = { width: 200 };
  const area = { current: areaOf(size) };
  const card = { current: document.createElement('div') };
  const entry = createFileEntry({ fullPath: '/w/Drafts/Plan.velmo', size: 10, mtime: 1 });
  const hook = renderHook(() => useThumbnail(renderer, entry, card, area));
  return { looks, signals, size, area: area.current, card: card.current, hook };
}

const wait = (ms: number) =>
  act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
// Longer than the resizing has to rest.
const rest = () => wait(300);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  vi.stubGlobal('IntersectionObserver', undefined);
  vi.stubGlobal('ResizeObserver', FakeResizeObserver);
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('a card picture and its area size', () => {
  it('is drawn at the size of its area, and again only once a resize well beyond it has rested', async () => {
    const { looks, size, area, hook } = harness();
    await wait(0);
    expect(hook.result.current.status).toBe('ready');
    expect(looks).toEqual([{ dark: false, width: 200, height: 150 }]);

    // Within a sixth of the drawn width: the picture stays.
    size.width = 225;
    resize(area, 225);
    await rest();
    expect(looks).toHaveLength(1);

    // A window being dragged wider: one drawing once it rests, at the size it ended at; the old
    // picture is shown meanwhile.
    const shown = hook.result.current;
    for (const width of [240, 280, 320]) {
      size.width = width;
      resize(area, width);
      await wait(50);
    }
    expect(looks).toHaveLength(1);
    await rest();
    expect(looks).toEqual([
      { dark: false, width: 200, height: 150 },
      { dark: false, width: 320, height: 240 },
    ]);
    expect(hook.result.current).not.toBe(shown);

    // Narrower again, by more than a sixth.
    size.width = 160;
    resize(area, 160);
    await rest();
    expect(looks.at(-1)).toEqual({ dark: false, width: 160, height: 120 });
  });

  it('a failed card keeps its sign while it is read again, and its size is not followed', async () => {
    let answer: Promise<ThumbnailState> = Promise.resolve({ status: 'failed' });
    const { looks, area, hook } = harness(() => answer);
    await wait(0);
    expect(hook.result.current).toEqual({ status: 'failed' });
    expect(observed.has(area)).toBe(false);
    expect(looks).toHaveLength(1);

    let finish: (state: ThumbnailState) => void = () => {};
    answer = new Promise((resolve) => (finish = resolve));
    await act(async () => {
      document.documentElement.classList.add('dark');
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(looks).toHaveLength(2);
    expect(hook.result.current).toEqual({ status: 'failed' });
    await act(async () => {
      finish({ status: 'ready' });
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(hook.result.current).toEqual({ status: 'ready' });
    document.documentElement.classList.remove('dark');
  });

  it('stops following the area when the card goes away', async () => {
    const { area, hook } = harness();
    await wait(0);
    expect(hook.result.current.status).toBe('ready');
    expect(observed.has(area)).toBe(true);
    hook.unmount();
    expect(observed.has(area)).toBe(false);
  });
});

describe('a card picture and the screen', () => {
  beforeEach(() => vi.stubGlobal('IntersectionObserver', FakeIntersectionObserver));

  it('is asked for only on screen; a card scrolled past before its turn gives its place up', async () => {
    let finish: (state: ThumbnailState) => void = () => {};
    const { signals, card, hook } = harness(() => new Promise((resolve) => (finish = resolve)));
    await wait(0);
    expect(signals).toEqual([]);

    show(card, true);
    expect(signals).toHaveLength(1);
    show(card, false);
    expect(signals[0]?.aborted).toBe(true);
    expect(hook.result.current.status).toBe('loading');

    show(card, true);
    expect(signals).toHaveLength(2);
    await act(async () => {
      finish({ status: 'ready' });
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(hook.result.current).toEqual({ status: 'ready' });

    // Once made, a picture stays through scrolling away and back.
    show(card, false);
    show(card, true);
    expect(signals).toHaveLength(2);
  });
});
