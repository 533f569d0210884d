// One icon per line-end kind: a horizontal line from the left edge that ends on the right in the
// kind's mark. The arrowhead picker turns them by 180 degrees for a line's start.
import type { ComponentType } from 'react';
import { LineEndType } from '../../engine/web/generated/constants';
import { StrokeIcon, type IconProps } from './StrokeIcon';

const cap = { strokeLinecap: 'round', strokeLinejoin: 'round' } as const;
const line = (to: number) => <path d={`M2 12H${to}`} {...cap} />;
const prongs = <path d="M15 12 22 6M15 12h7M15 12l7 6" {...cap} />;

export const ArrowheadFlatIcon = (p: IconProps) => <StrokeIcon {...p}>{line(22)}</StrokeIcon>;

export const ArrowheadArrowIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(21)}
    <path d="m15 6 6 6-6 6" {...cap} />
  </StrokeIcon>
);

export const ArrowheadSolidArrowIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(16)}
    <path d="M15 8.5 21.5 12 15 15.5z" fill="currentColor" {...cap} />
  </StrokeIcon>
);

const triangle = 'M13 6.5 22 12l-9 5.5z';

export const ArrowheadTriangleIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(13)}
    <path d={triangle} />
  </StrokeIcon>
);

export const ArrowheadTriangleFilledIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(13)}
    <path d={triangle} fill="currentColor" />
  </StrokeIcon>
);

const diamond = 'M10 12 16 7.5l6 4.5-6 4.5z';

export const ArrowheadDiamondIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(10)}
    <path d={diamond} />
  </StrokeIcon>
);

export const ArrowheadDiamondFilledIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(10)}
    <path d={diamond} fill="currentColor" />
  </StrokeIcon>
);

const bar = (x: number) => <path d={`M${x} 7v10`} {...cap} />;

export const ArrowheadPlusIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(22)}
    {bar(18)}
  </StrokeIcon>
);

export const ArrowheadCircleIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(14)}
    <circle cx="18" cy="12" r="4" />
  </StrokeIcon>
);

export const ArrowheadCirclePlusIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(22)}
    <circle cx="18" cy="12" r="4" />
    <path d="M18 8v8" />
  </StrokeIcon>
);

export const ArrowheadCircleFilledIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(14)}
    <circle cx="18" cy="12" r="4" fill="currentColor" />
  </StrokeIcon>
);

export const ArrowheadCrowfootOneIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(22)}
    {bar(18)}
  </StrokeIcon>
);

export const ArrowheadCrowfootOnlyOneIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(22)}
    {bar(15)}
    {bar(19)}
  </StrokeIcon>
);

export const ArrowheadCrowfootZeroOneIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M2 12h6M14 12h8" {...cap} />
    <circle cx="11" cy="12" r="3" />
    {bar(18)}
  </StrokeIcon>
);

export const ArrowheadCrowfootManyIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(15)}
    {prongs}
  </StrokeIcon>
);

export const ArrowheadCrowfootOneManyIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(15)}
    {bar(11)}
    {prongs}
  </StrokeIcon>
);

export const ArrowheadCrowfootZeroManyIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    <path d="M2 12h4M12 12h3" {...cap} />
    <circle cx="9" cy="12" r="3" />
    {prongs}
  </StrokeIcon>
);

export const ArrowheadCrossIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(22)}
    <path d="m15 8 6 8M21 8l-6 8" {...cap} />
  </StrokeIcon>
);

export const ArrowheadDotIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(18)}
    <circle cx="19" cy="12" r="3" fill="currentColor" stroke="none" />
  </StrokeIcon>
);

export const ArrowheadBarIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(21)}
    {bar(21)}
  </StrokeIcon>
);

export const ArrowheadSquareIcon = (p: IconProps) => (
  <StrokeIcon {...p}>
    {line(14)}
    <rect x="14" y="8" width="8" height="8" />
  </StrokeIcon>
);

/** The icon of every line-end kind; the compiler checks that no kind is missing. */
export const arrowheadIcons: Readonly<Record<LineEndType, ComponentType<IconProps>>> = {
  [LineEndType.FLAT]: ArrowheadFlatIcon,
  [LineEndType.ARROW]: ArrowheadArrowIcon,
  [LineEndType.SOLID_ARROW]: ArrowheadSolidArrowIcon,
  [LineEndType.TRIANGLE]: ArrowheadTriangleIcon,
  [LineEndType.TRIANGLE_FILLED]: ArrowheadTriangleFilledIcon,
  [LineEndType.DIAMOND]: ArrowheadDiamondIcon,
  [LineEndType.DIAMOND_FILLED]: ArrowheadDiamondFilledIcon,
  [LineEndType.PLUS]: ArrowheadPlusIcon,
  [LineEndType.CIRCLE]: ArrowheadCircleIcon,
  [LineEndType.CIRCLE_PLUS]: ArrowheadCirclePlusIcon,
  [LineEndType.CIRCLE_FILLED]: ArrowheadCircleFilledIcon,
  [LineEndType.CROWFOOT_ONE]: ArrowheadCrowfootOneIcon,
  [LineEndType.CROWFOOT_ONLY_ONE]: ArrowheadCrowfootOnlyOneIcon,
  [LineEndType.CROWFOOT_ZERO_ONE]: ArrowheadCrowfootZeroOneIcon,
  [LineEndType.CROWFOOT_MANY]: ArrowheadCrowfootManyIcon,
  [LineEndType.CROWFOOT_ONE_MANY]: ArrowheadCrowfootOneManyIcon,
  [LineEndType.CROWFOOT_ZERO_MANY]: ArrowheadCrowfootZeroManyIcon,
  [LineEndType.CROSS]: ArrowheadCrossIcon,
  [LineEndType.DOT]: ArrowheadDotIcon,
  [LineEndType.BAR]: ArrowheadBarIcon,
  [LineEndType.SQUARE]: ArrowheadSquareIcon,
};

/** The icon of a line end; any unknown kind draws as the flat end. */
export function ArrowheadIcon({ kind, ...props }: IconProps & { kind: string }) {
  const table = arrowheadIcons as Readonly<Record<string, ComponentType<IconProps>>>;
  const Icon = (Object.hasOwn(table, kind) && table[kind]) || ArrowheadFlatIcon;
  return <Icon {...props} />;
}
