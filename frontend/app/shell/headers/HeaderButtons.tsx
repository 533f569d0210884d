// Buttons that sit at the right of both headers.
import type { ComponentProps } from 'react';
import { MenuIcon, MoonIcon, SunIcon } from '../../../ui/icons';
import { useMenuStore } from '../../menus';
import { useSettingsStore } from '../../stores';
import { CommandDropdownMenu } from '../menus/CommandMenus';
import { runCommand } from '../runCommand';
import { BarButton } from '../titlebar/TitleBar';

export function DarkModeButton(props: ComponentProps<typeof BarButton>) {
  const dark = useSettingsStore((s) => s.darkMode);
  return (
    <BarButton
      title="Toggle Dark Mode"
      aria-label="Toggle Dark Mode"
      onClick={() => runCommand('view:dark-mode')}
      {...props}
    >
      {dark ? <MoonIcon className="size-4" /> : <SunIcon className="size-4" />}
    </BarButton>
  );
}

export function MainMenuButton() {
  const menu = useMenuStore((s) => s.menus.main) ?? [];
  return (
    <CommandDropdownMenu
      menu={menu}
      align="end"
      className="w-60"
      render={<BarButton title="Menu" aria-label="Menu" />}
    >
      <MenuIcon className="size-4" />
    </CommandDropdownMenu>
  );
}
