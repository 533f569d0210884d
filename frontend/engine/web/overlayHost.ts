// Page elements over the canvas that the engine places: link badges and the frames of embedded
// pages. Addresses and titles are set as properties, never as markup; the engine offers only
// http(s) and mailto links, and only https (http to this machine) frame addresses, which are
// checked here once more before a frame is pointed at them.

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

/** Whether a frame may show the address: https, or http to this machine. */
export function isFrameableAddress(address: string): boolean {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return false;
  }
  if (url.username !== '' || url.password !== '') return false;
  if (url.protocol === 'https:') return url.hostname !== '';
  return url.protocol === 'http:' && ['localhost', '127.0.0.1', '[::1]'].includes(url.hostname);
}

// What an embedded page may do: run its own scripts in its own origin and play full screen;
// never navigate the app, open windows, submit forms to the app or reach the host bridge.
const EMBED_SANDBOX = 'allow-scripts allow-same-origin allow-presentation';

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

  placeLinkBadge(
    handle: number,
    left: number,
    top: number,
    width: number,
    height: number,
    href: string,
  ): void {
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

  createEmbedFrame(): number {
    const frame = this.doc.createElement('iframe');
    frame.setAttribute('sandbox', EMBED_SANDBOX);
    frame.referrerPolicy = 'no-referrer';
    frame.className = 'velmo-embed-frame';
    const style = frame.style;
    style.position = 'absolute';
    style.pointerEvents = 'none';
    style.border = 'none';
    style.transformOrigin = 'center';
    const handle = this.nextHandle++;
    this.elements.set(handle, frame);
    return handle;
  }

  placeEmbedFrame(
    handle: number,
    left: number,
    top: number,
    width: number,
    height: number,
    scale: number,
  ): void {
    const frame = this.elements.get(handle);
    if (!frame || !(frame instanceof HTMLIFrameElement)) return;
    if (this.parent && frame.parentElement !== this.parent) this.parent.appendChild(frame);
    frame.style.left = `${left}px`;
    frame.style.top = `${top}px`;
    frame.style.width = `${width}px`;
    frame.style.height = `${height}px`;
    frame.style.transform = `scale(${scale})`;
  }

  setEmbedAddress(handle: number, address: string): void {
    const frame = this.elements.get(handle);
    if (!frame || !(frame instanceof HTMLIFrameElement)) return;
    if (!isFrameableAddress(address)) {
      frame.removeAttribute('src');
      return;
    }
    frame.src = address;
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
