// Page elements over the canvas that the engine places: link badges. Addresses and titles are set
// as properties, never as markup; the engine offers only http(s) and mailto addresses.

const SVG_NS = 'http://www.w3.org/2000/svg';

// The external-link line icon: a box with an arrow leaving its top-right corner.
const ICON_PARTS: ReadonlyArray<readonly [string, Readonly<Record<string, string>>]> = [
  ['path', { d: 'M18 13v6a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V8a2 2 0 0 1 2-2h6' }],
  ['polyline', { points: '15 3 21 3 21 9' }],
  ['line', { x1: '10', y1: '14', x2: '21', y2: '3' }],
];

function linkIcon(doc: Document): SVGSVGElement {
  const svg = doc.createElementNS(SVG_NS, 'svg');
  const attributes: Record<string, string> = {
    width: '16',
    height: '16',
    viewBox: '0 0 24 24',
    fill: 'none',
    stroke: 'currentColor',
    'stroke-width': '2',
    'stroke-linecap': 'round',
    'stroke-linejoin': 'round',
  };
  for (const [name, value] of Object.entries(attributes)) svg.setAttribute(name, value);
  for (const [tag, attrs] of ICON_PARTS) {
    const part = doc.createElementNS(SVG_NS, tag);
    for (const [name, value] of Object.entries(attrs)) part.setAttribute(name, value);
    svg.appendChild(part);
  }
  return svg;
}

export class WebOverlayHost {
  private readonly elements = new Map<number, HTMLElement>();
  private nextHandle = 1;
  private parent: HTMLElement | null = null;

  constructor(private readonly doc: Document) {}

  /** The element badges go into: the parent of the canvas being drawn. */
  setParent(parent: HTMLElement | null): void {
    this.parent = parent;
  }

  createLinkBadge(): number {
    const anchor = this.doc.createElement('a');
    anchor.target = '_blank';
    anchor.rel = 'noopener noreferrer';
    anchor.className = 'velmo-link-badge';
    const style = anchor.style;
    style.position = 'absolute';
    style.color = 'var(--colors-blue9)';
    style.display = 'flex';
    style.alignItems = 'center';
    style.justifyContent = 'center';
    style.cursor = 'pointer';
    style.zIndex = '10';
    anchor.appendChild(linkIcon(this.doc));
    const handle = this.nextHandle++;
    this.elements.set(handle, anchor);
    return handle;
  }

  placeLinkBadge(handle: number, left: number, top: number, width: number, height: number, href: string): void {
    const anchor = this.elements.get(handle);
    if (!anchor || !(anchor instanceof HTMLAnchorElement)) return;
    if (this.parent && anchor.parentElement !== this.parent) this.parent.appendChild(anchor);
    anchor.style.left = `${left}px`;
    anchor.style.top = `${top}px`;
    anchor.style.width = `${width}px`;
    anchor.style.height = `${height}px`;
    anchor.href = href;
    anchor.title = href;
  }

  removeOverlay(handle: number): void {
    this.elements.get(handle)?.remove();
    this.elements.delete(handle);
  }

  /** How many overlay elements exist (for checks). */
  get size(): number {
    return this.elements.size;
  }
}
