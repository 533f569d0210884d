// A preview of one page of a document's file text that follows its container's width: a page with
// a size keeps its proportions, one without is shown 4:3.
import { forwardRef, type CSSProperties, type HTMLAttributes, type ReactNode } from 'react';

import type { Engine } from '../web/engine';
import { ThumbnailView, type PreviewHandle } from './ThumbnailView';

export interface PreviewPage {
  id: string;
  /** [width, height] of a page with a fixed size. */
  size?: readonly [number, number] | null;
}

export interface VZKPageViewProps extends Omit<HTMLAttributes<HTMLDivElement>, 'children' | 'style'> {
  engine: Pick<Engine, 'drawThumbnail'>;
  /** The document's file text. */
  documentText: string;
  page: PreviewPage;
  darkMode?: boolean;
  maxScale?: number;
  scaleAdjust?: number;
  style?: CSSProperties;
  children?: ReactNode;
  log?: (message: string, error?: unknown) => void;
}

/** Height over width: the page's own proportions when it has a size, else 3:4. */
export function pageHeightRatio(size: PreviewPage['size']): number {
  if (size && size[0] > 0 && size[1] > 0 && Number.isFinite(size[0] / size[1])) return size[1] / size[0];
  return 0.75;
}

export const VZKPageView = forwardRef<PreviewHandle, VZKPageViewProps>(function VZKPageView(
  { engine, documentText, page, darkMode = false, maxScale = 1, scaleAdjust = 1, log, ...rest },
  ref,
) {
  return (
    <ThumbnailView
      ref={ref}
      {...rest}
      heightRatio={pageHeightRatio(page.size)}
      watchKey={`${darkMode}|${page.id}|${documentText.length}|${documentText}`}
      draw={(canvas, width, height) => {
        try {
          engine.drawThumbnail(documentText, canvas, {
            pageId: page.id,
            dark: darkMode,
            targetWidth: width,
            targetHeight: height,
            maxScale,
            scaleAdjust,
          });
        } catch (error) {
          (log ?? console.error)('The page preview could not be drawn', error);
        }
      }}
    />
  );
});
