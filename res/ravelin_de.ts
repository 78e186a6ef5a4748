<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Framework</name>
    <message>
        <source>Please enter an integer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to launch help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot start the window system: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open a display: start it from a graphical session (DISPLAY or WAYLAND_DISPLAY)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ravelin</name>
    <message>
        <source>Could not allocate a timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggles coil line 0 (port data line D0) while the motor is stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggles coil line 1 (port data line D1) while the motor is stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggles coil line 2 (port data line D2) while the motor is stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggles coil line 3 (port data line D3) while the motor is stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turns every coil line off and starts the step sequence over, while the motor is stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moves the motor one step in the chosen step mode and direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coil lines 3, 2, 1 and 0, from left to right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time between two steps while the motor runs, 10 to 1000 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Ravelin...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ravelin Version 1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Ravelin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No parallel port at address {address} was found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No parallel port {name} was found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kernel knows no parallel port: enable the port in the computer&apos;s firmware setup and load its driver with: sudo modprobe parport_pc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kernel has {ports}. To use one, start Ravelin with --port and its name or address, for example: ravelin --port {example}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{name} at {address}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ppdev module is not loaded: {dev} does not exist.
Load it with: sudo modprobe ppdev</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied on {dev}.
Add your user to group lp (sudo usermod -aG lp $USER), then log out and in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The parallel port {dev} is in use by another program.{holders}
Close that program, then start Ravelin again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The parallel port {dev} is in use by another program (kernel device {active}).{holders}
Close that program, then start Ravelin again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The parallel port {dev} is in use by the printer driver ({active}).{holders}
Keep the print system off that port, or unload the driver with: sudo rmmod lp; then start Ravelin again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Held open by: {holders}.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{command} (pid {pid})</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open the parallel port {dev}: {error}.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{reason}

The panel works without the port, but no coil pattern reaches the motor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write to the parallel port: {error}. The coil lines may not show the pattern on the panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: {app} [OPTION]...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control panel for a four-coil stepper motor on the parallel port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device-or-address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>drive this parallel port: its device (/dev/parport1 or parport1) or its base address (0xd010 or decimal); without it, the port at 0x378</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>display this help and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>output version information and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License MIT: &lt;https://spdx.org/licenses/MIT.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port {value}: no such parallel port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port {value}: not a parallel port (give /dev/parportN, parportN or a base address)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port {value}: no parallel port has that address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port is given more than once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument &apos;{value}&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{problem}. Parallel ports: {ports}. See --help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{problem}. See --help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none known to the kernel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Half Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Motor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Motor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Bits:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Port Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timer Interval (ms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stepper Motor Drive Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Ravelin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
