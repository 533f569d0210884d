// @vitest-environment happy-dom
import { act, cleanup, render } from '@testing-library/react';
import { createRef } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import type { EngineDocument } from '../web/engine';
import type { PreviewHandle } from './ThumbnailView';
import { VZKPageView } from './VZKPageView';
import { VZKShapeView } from './VZKShapeView';

// The container reports its width by hand.
let report: ((width: number) => void) | undefined;
const observed = vi.fn();
const disconnected = vi.fn();
class FakeResizeObserver {
  constructor(private readonly callback: ResizeObserverCallback) {}
  observe(element: Element) {
    observed(element);
    report = (width) =>
      this.callback([{ contentRect: { width } } as ResizeObserverEntry], this as unknown as ResizeObserver);
  }
  disconnect() {
    disconnected();
  }
}

beforeEach(() => {
  vi.stubGlobal('ResizeObserver', FakeResizeObserver);
  observed.mockClear();
  disconnected.mockClear();
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const wrapperOf = (view: ReturnType<typeof render>) => view.container.firstElementChild as HTMLElement;

describe('VZKPageView', () => {
  it.each([
    ['a page of 800 × 600 in 200', [800, 600] as const, 200, 150],
    ['a page without size in 200', null, 200, 150],
    ['a wide page, halves rounded up', [1000, 500] as const, 201, 101],
    ['a page of a zero side as one without size', [0, 600] as const, 100, 75],
  ])('%s', (_what, size, width, height) => {
    const engine = { drawThumbnail: vi.fn(() => ({ width, height, scale: 1 })) };
    const view = render(<VZKPageView engine={engine} documentText="{}" page={{ id: 'p', size }} darkMode />);
    act(() => report?.(width));
    expect(wrapperOf(view).style.height).toBe(`${height}px`);
    expect(engine.drawThumbnail).toHaveBeenCalledWith('{}', expect.any(HTMLCanvasElement), {
      pageId: 'p',
      dark: true,
      targetWidth: width,
      targetHeight: height,
      maxScale: 1,
      scaleAdjust: 1,
    });
  });

  it('logs a picture that cannot be drawn', () => {
    const log = vi.fn();
    const engine = {
      drawThumbnail: vi.fn(() => {
        throw new Error('No such page');
      }),
    };
    render(<VZKPageView engine={engine} documentText="{}" page={{ id: 'q' }} log={log} />);
    act(() => report?.(100));
    expect(log).toHaveBeenCalledWith('The page preview could not be drawn', expect.any(Error));
  });
});

describe('VZKShapeView', () => {
  it('draws the shapes at each reported size, again on repaint, and watches anew when they change', () => {
    const drawShapesThumbnail = vi.fn(() => ({ width: 1, height: 1, scale: 1 }));
    const document = { drawShapesThumbnail } as unknown as EngineDocument;
    const ref = createRef<PreviewHandle>();
    const view = render(<VZKShapeView ref={ref} document={document} shapes={['a', 'b']} heightRatio={0.5} />);
    act(() => report?.(300));
    expect(wrapperOf(view).style.height).toBe('150px');
    expect(drawShapesThumbnail).toHaveBeenLastCalledWith(['a', 'b'], expect.any(HTMLCanvasElement), {
      dark: false,
      targetWidth: 300,
      targetHeight: 150,
      maxScale: 1,
      scaleAdjust: 1,
    });
    ref.current?.repaint();
    expect(drawShapesThumbnail).toHaveBeenCalledTimes(2);
    expect(ref.current?.getWrapperRef()).toBe(wrapperOf(view));

    view.rerender(<VZKShapeView ref={ref} document={document} shapes={['a']} heightRatio={0.5} />);
    expect(disconnected).toHaveBeenCalledTimes(1);
    expect(observed).toHaveBeenCalledTimes(2);
    // Nothing to show: nothing is drawn.
    view.rerender(<VZKShapeView ref={ref} document={document} shapes={[]} />);
    act(() => report?.(100));
    expect(drawShapesThumbnail).toHaveBeenCalledTimes(2);
  });
});
