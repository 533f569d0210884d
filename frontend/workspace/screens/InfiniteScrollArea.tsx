// A scroll area that asks for more content when its end comes wholly into view.
import { useEffect, useRef, type DependencyList, type ReactNode } from 'react';
import { ScrollArea } from '../../ui/kit/ScrollArea';

export interface InfiniteScrollAreaProps {
  className?: string;
  innerClassName?: string;
  count: number;
  totalCount: number;
  loading?: boolean;
  fetchFirstDeps: DependencyList;
  fetchFirst: () => void;
  fetchMore: () => void;
  children: ReactNode;
}

export function InfiniteScrollArea({
  className,
  innerClassName,
  count,
  totalCount,
  loading = false,
  fetchFirstDeps,
  fetchFirst,
  fetchMore,
  children,
}: InfiniteScrollAreaProps) {
  const marker = useRef<HTMLDivElement>(null);
  const latest = useRef({ fetchFirst, fetchMore });
  latest.current = { fetchFirst, fetchMore };

  useEffect(() => {
    latest.current.fetchFirst();
    // The caller names what starts a new first page.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, fetchFirstDeps);

  useEffect(() => {
    const end = marker.current;
    if (!end || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver(
      (records) => {
        if (records.some((r) => r.intersectionRatio >= 1) && !loading && count < totalCount)
          latest.current.fetchMore();
      },
      { threshold: 1 },
    );
    observer.observe(end);
    return () => observer.disconnect();
  }, [loading, count, totalCount]);

  return (
    <ScrollArea className={className}>
      <div className={innerClassName}>
        {children}
        <div ref={marker} className="file-list-end h-px" aria-hidden="true" />
      </div>
    </ScrollArea>
  );
}
InfiniteScrollArea.displayName = 'InfiniteScrollArea';
