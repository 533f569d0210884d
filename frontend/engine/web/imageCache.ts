// The engine's picture cache in the web view. The engine hands a picture's data address over once
// (the cache is keyed by the data, so a shape whose data changes back finds its earlier picture),
// then asks whether it has loaded and how large it is, and draws it by handle from the module's
// image table. When a picture finishes decoding, `onLoaded` runs so the view can re-render.

/** What the cache needs of a picture element (HTMLImageElement in the page). */
export interface PictureElement {
  src: string;
  readonly complete: boolean;
  readonly naturalWidth: number;
  readonly naturalHeight: number;
  onload: ((this: GlobalEventHandlers, event: Event) => unknown) | null;
}

export interface ImageCacheOptions {
  /** Puts a picture into the module's image table; returns its handle. */
  register(picture: PictureElement): number;
  /** Makes an empty picture element. */
  create(): PictureElement;
  /** Called with a handle whose picture finished decoding. */
  onLoaded(handle: number): void;
}

export class WebImageCache {
  private readonly byData = new Map<string, number>();
  private readonly pictures = new Map<number, PictureElement>();

  constructor(private readonly options: ImageCacheOptions) {}

  acquire(data: string): number {
    const known = this.byData.get(data);
    if (known !== undefined) return known;
    const picture = this.options.create();
    const handle = this.options.register(picture);
    this.byData.set(data, handle);
    this.pictures.set(handle, picture);
    picture.onload = () => this.options.onLoaded(handle);
    // The engine passes only data addresses of pictures: setting it fetches nothing.
    picture.src = data;
    return handle;
  }

  loaded(handle: number): boolean {
    const picture = this.pictures.get(handle);
    return picture !== undefined && picture.complete && picture.naturalWidth > 0;
  }

  size(handle: number): [number, number] {
    const picture = this.pictures.get(handle);
    if (!picture || !this.loaded(handle)) return [0, 0];
    return [picture.naturalWidth, picture.naturalHeight];
  }
}
