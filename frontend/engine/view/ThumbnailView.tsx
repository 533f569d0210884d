// A picture that follows its container's width: the wrapper takes the height the width and the
// height ratio give, and the picture is drawn again at every size the container reports (and
// when what it shows changes). The shape and page previews are this with a drawing function.
import {
  forwardRef,
  useCallback,
  useEffect,
  useImperativeHandle,
  useRef,
  type CSSProperties,
  type HTMLAttributes,
  type ReactNode,
} from 'react';

export interface PreviewHandle {
  /** Draws again at the last measured size. */
  repaint(): void;
  focus(): void;
  getWrapperRef(): HTMLDivElement | null;
}

export interface ThumbnailViewProps extends Omit<HTMLAttributes<HTMLDivElement>, 'children' | 'style'> {
  /** Draws into canvas to fit width × height layout pixels. */
  draw: (canvas: HTMLCanvasElement, width: number, height: number) => void;
  heightRatio: number;
  /** Measuring starts again (and so the picture is drawn again) when this changes. */
  watchKey: unknown;
  style?: CSSProperties;
  children?: ReactNode;
}

/** The wrapper's height for a content width: rounded, halves up. */
export const previewHeight = (width: number, heightRatio: number) => Math.round(width * heightRatio);

export const ThumbnailView = forwardRef<PreviewHandle, ThumbnailViewProps>(function ThumbnailView(
  { draw, heightRatio, watchKey, style, children, ...wrapperProps },
  ref,
) {
  const wrapper = useRef<HTMLDivElement>(null);
  const canvas = useRef<HTMLCanvasElement>(null);
  const size = useRef<[number, number] | null>(null);
  const drawRef = useRef(draw);
  drawRef.current = draw;
  const ratio = useRef(heightRatio);
  ratio.current = heightRatio;

  const paint = useCallback(() => {
    if (!canvas.current || !size.current) return;
    const [width, height] = size.current;
    if (width > 0 && height > 0) drawRef.current(canvas.current, width, height);
  }, []);

  useImperativeHandle(
    ref,
    () => ({
      repaint: paint,
      focus: () => wrapper.current?.focus(),
      getWrapperRef: () => wrapper.current,
    }),
    [paint],
  );

  useEffect(() => {
    const element = wrapper.current;
    if (!element) return undefined;
    const observer = new ResizeObserver((entries) => {
      const entry = entries[entries.length - 1];
      if (!entry) return;
      const width = entry.contentRect.width;
      const height = previewHeight(width, ratio.current);
      element.style.height = `${height}px`;
      size.current = [width, height];
      paint();
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, [watchKey, paint]);

  return (
    <div
      ref={wrapper}
      {...wrapperProps}
      style={{ display: 'flex', alignItems: 'center', justifyContent: 'center', ...style }}
    >
      <div style={{ position: 'relative' }}>
        <canvas ref={canvas} style={{ width: '100%' }} />
      </div>
      {children}
    </div>
  );
});
