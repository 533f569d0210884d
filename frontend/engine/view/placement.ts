// Where overlays over the drawing surface go: toolbars beside a rectangle of the view, the
// flex alignment of a text's vertical alignment.
import type { DocRect } from '../web/editor';

export interface Extent {
  width: number;
  height: number;
}

export interface ToolbarPlacement {
  left: number;
  top: number;
  /** True when the toolbar sits below the rectangle (the rectangle is in the upper half). */
  below: boolean;
}

const MARGIN = 16;

/**
 * A toolbar of the given size centred above or below rect (layout pixels of the surface), kept 16
 * pixels inside the surface. scale is the view scale: rect is an unscaled box about its centre.
 */
export function toolbarPlacement(
  surface: Extent,
  scale: number,
  rect: DocRect,
  toolbar: Extent,
  distance = 46,
): ToolbarPlacement {
  const [[x1, y1], [x2, y2]] = rect;
  const cx = (x1 + x2) / 2;
  const cy = (y1 + y2) / 2;
  const h = (y2 - y1) * scale;
  const below = cy < surface.height / 2;
  let x = cx;
  let y = below ? cy + h / 2 + distance : cy - h / 2 - distance;
  const w = toolbar.width;
  const t = toolbar.height;
  if (x - w / 2 < 0) x = w / 2 + MARGIN;
  if (x + w / 2 > surface.width) x = surface.width - w / 2 - MARGIN;
  if (y - t / 2 < 0) y = t / 2 + MARGIN;
  if (y + t / 2 > surface.height) y = surface.height - t / 2 - MARGIN;
  return { left: x - w / 2, top: y - t / 2, below };
}

export interface PlacementView {
  getScale(): number;
  readonly surface: { readonly screen: HTMLElement };
}

/** Moves element beside rect over the editor's surface; returns whether it went below. */
export function placeToolbar(
  editor: PlacementView,
  element: HTMLElement,
  rect: DocRect,
  distance = 46,
): boolean {
  const screen = editor.surface.screen;
  const placement = toolbarPlacement(
    { width: screen.clientWidth || 0, height: screen.clientHeight || 0 },
    editor.getScale(),
    rect,
    { width: element.offsetWidth, height: element.offsetHeight },
    distance,
  );
  element.style.left = `${placement.left}px`;
  element.style.top = `${placement.top}px`;
  return placement.below;
}

/** True when rect (layout pixels) lies wholly outside a surface of the given size. */
export function outsideSurface(rect: DocRect, surface: Extent): boolean {
  const [[left, top], [right, bottom]] = rect;
  return right < 0 || left > surface.width || bottom < 0 || top > surface.height;
}

export type FlexAlignment = 'start' | 'center' | 'end';

export function vertAlignToFlex(vertAlign: unknown): FlexAlignment {
  if (vertAlign === 'middle') return 'center';
  if (vertAlign === 'bottom') return 'end';
  return 'start';
}
