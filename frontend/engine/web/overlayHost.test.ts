// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { WebOverlayHost, isFrameableAddress } from './overlayHost';

describe('embed frames', () => {
  it.each([
    ['https://example.com/video', true],
    ['http://localhost:8080/page', true],
    ['http://127.0.0.1/', true],
    ['http://[::1]:3000/', true],
    ['http://example.com/', false],
    ['https://user:secret@example.com/', false],
    ['javascript:alert(1)', false],
    ['data:text/html,x', false],
    ['file:///etc/passwd', false],
    ['velmo://localhost/index.html', false],
    ['not an address', false],
  ])('%s may be framed: %s', (address, allowed) => {
    expect(isFrameableAddress(address)).toBe(allowed);
  });

  it('are sandboxed, placed in the parent and pointed only at allowed addresses', () => {
    const host = new WebOverlayHost(document);
    const parent = document.createElement('div');
    host.setParent(parent);
    const handle = host.createEmbedFrame();
    host.placeEmbedFrame(handle, 10, 20, 300, 200, 2);
    host.setEmbedAddress(handle, 'https://example.com/v');
    const frame = parent.querySelector('iframe');
    expect(frame).not.toBeNull();
    expect(frame?.getAttribute('sandbox')).toBe('allow-scripts allow-same-origin allow-presentation');
    expect(frame?.style.pointerEvents).toBe('none');
    expect([frame?.style.left, frame?.style.top, frame?.style.width, frame?.style.height]).toEqual([
      '10px',
      '20px',
      '300px',
      '200px',
    ]);
    expect(frame?.style.transform).toBe('scale(2)');
    expect(frame?.getAttribute('src')).toBe('https://example.com/v');
    // An address the page may not frame is never set; the earlier one is dropped.
    host.setEmbedAddress(handle, 'javascript:alert(1)');
    expect(frame?.hasAttribute('src')).toBe(false);
    // A badge's removal leaves the frame; the frame's own removal takes it away.
    const badge = host.createLinkBadge();
    host.removeOverlay(badge);
    expect(parent.querySelectorAll('iframe')).toHaveLength(1);
    host.removeOverlay(handle);
    expect(parent.querySelectorAll('iframe')).toHaveLength(0);
    expect(host.size).toBe(0);
  });
});
