// A preview of shapes of an open document that follows its container's width.
import { forwardRef, type CSSProperties, type HTMLAttributes, type ReactNode } from 'react';

import type { EngineDocument } from '../web/engine';
import { ThumbnailView, type PreviewHandle } from './ThumbnailView';

export interface VZKShapeViewProps extends Omit<HTMLAttributes<HTMLDivElement>, 'children' | 'style'> {
  document: EngineDocument;
  shapes?: readonly string[];
  heightRatio?: number;
  darkMode?: boolean;
  /** The largest scale the shapes are drawn at (small shapes are not enlarged past it). */
  maxScale?: number;
  scaleAdjust?: number;
  style?: CSSProperties;
  children?: ReactNode;
}

const NO_SHAPES: readonly string[] = [];

export const VZKShapeView = forwardRef<PreviewHandle, VZKShapeViewProps>(function VZKShapeView(
  {
    document,
    shapes = NO_SHAPES,
    heightRatio = 0.75,
    darkMode = false,
    maxScale = 1,
    scaleAdjust = 1,
    ...rest
  },
  ref,
) {
  return (
    <ThumbnailView
      ref={ref}
      {...rest}
      heightRatio={heightRatio}
      watchKey={`${darkMode}|${shapes.join(',')}`}
      draw={(canvas, width, height) => {
        if (shapes.length === 0) return;
        document.drawShapesThumbnail(shapes, canvas, {
          dark: darkMode,
          targetWidth: width,
          targetHeight: height,
          maxScale,
          scaleAdjust,
        });
      }}
    />
  );
});
