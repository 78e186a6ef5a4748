<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Framework</name>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="13"/>
        <source>Please enter an integer.</source>
        <translation>Bitte eine ganze Zahl eingeben.</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="15"/>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte eine ganze Zahl zwischen %1 und %2 eingeben.</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="17"/>
        <source>Failed to launch help.</source>
        <translation>Die Hilfe konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="54"/>
        <source>the translation catalogue %1 is damaged or not this program&apos;s and was not used</source>
        <translation>der Übersetzungskatalog %1 ist beschädigt oder gehört nicht zu diesem Programm und wurde nicht verwendet</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="19"/>
        <source>There is no help file at %1.</source>
        <translation>Es gibt keine Hilfedatei unter %1.</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="21"/>
        <source>The help file is %1: a web browser can open it.</source>
        <translation>Die Hilfedatei ist %1: ein Webbrowser kann sie öffnen.</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="24"/>
        <source>%1 was not found: it comes with the package xdg-utils.</source>
        <translation>%1 wurde nicht gefunden: es gehört zum Paket xdg-utils.</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="26"/>
        <source>%1 could not be started: %2.</source>
        <translation>%1 konnte nicht gestartet werden: %2.</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="28"/>
        <source>%1 was ended by signal %2.</source>
        <translation>%1 wurde durch Signal %2 beendet.</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="29"/>
        <source>%1 ended with status %2.</source>
        <translation>%1 endete mit Status %2.</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="32"/>
        <source>%1 ended with status %2: %3.</source>
        <translation>%1 endete mit Status %2: %3.</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="34"/>
        <source>its command line was not understood</source>
        <translation>seine Befehlszeile wurde nicht verstanden</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="36"/>
        <source>the file does not exist</source>
        <translation>die Datei gibt es nicht</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="38"/>
        <source>a tool it needs was not found</source>
        <translation>ein Werkzeug, das es braucht, wurde nicht gefunden</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="40"/>
        <source>no program could open the file</source>
        <translation>kein Programm konnte die Datei öffnen</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="41"/>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="42"/>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="44"/>
        <source>cannot start the window system: </source>
        <translation>das Fenstersystem lässt sich nicht starten: </translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="45"/>
        <source>cannot open a display: start it from a graphical session (DISPLAY or WAYLAND_DISPLAY)</source>
        <translation>kein Bildschirm erreichbar: bitte aus einer grafischen Sitzung starten (DISPLAY oder WAYLAND_DISPLAY)</translation>
    </message>
    <message>
        <location filename="../framework/FrameworkTexts.h" line="49"/>
        <source>too few file descriptors: the limit is %1 open files and at least %2 are needed; raise it (ulimit -n %2) and start again</source>
        <translation>zu wenige Dateideskriptoren: die Grenze liegt bei %1 offenen Dateien, gebraucht werden mindestens %2; die Grenze anheben (ulimit -n %2) und neu starten</translation>
    </message>
</context>
<context>
    <name>Ravelin</name>
    <message>
        <location filename="Texts.h" line="13"/>
        <source>Could not allocate a timer</source>
        <translation>Es konnte kein Zeitgeber angelegt werden</translation>
    </message>
    <message>
        <location filename="Texts.h" line="14"/>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <location filename="Texts.h" line="17"/>
        <source>Toggles coil line 0 (port data line D0) while the motor is stopped</source>
        <translation>Schaltet Spulenleitung 0 (Datenleitung D0 des Ports) um, solange der Motor steht</translation>
    </message>
    <message>
        <location filename="Texts.h" line="20"/>
        <source>Toggles coil line 1 (port data line D1) while the motor is stopped</source>
        <translation>Schaltet Spulenleitung 1 (Datenleitung D1 des Ports) um, solange der Motor steht</translation>
    </message>
    <message>
        <location filename="Texts.h" line="23"/>
        <source>Toggles coil line 2 (port data line D2) while the motor is stopped</source>
        <translation>Schaltet Spulenleitung 2 (Datenleitung D2 des Ports) um, solange der Motor steht</translation>
    </message>
    <message>
        <location filename="Texts.h" line="26"/>
        <source>Toggles coil line 3 (port data line D3) while the motor is stopped</source>
        <translation>Schaltet Spulenleitung 3 (Datenleitung D3 des Ports) um, solange der Motor steht</translation>
    </message>
    <message>
        <location filename="Texts.h" line="29"/>
        <source>Turns every coil line off and starts the step sequence over, while the motor is stopped</source>
        <translation>Schaltet alle Spulenleitungen ab und beginnt die Schrittfolge von vorn, solange der Motor steht</translation>
    </message>
    <message>
        <location filename="Texts.h" line="34"/>
        <source>Moves the motor one step in the chosen step mode and direction</source>
        <translation>Bewegt den Motor um einen Schritt in der gewählten Schrittart und Richtung</translation>
    </message>
    <message>
        <location filename="Texts.h" line="36"/>
        <source>Steps in half steps: a sequence of eight coil patterns</source>
        <translation>Schaltet in Halbschritten: eine Folge von acht Spulenmustern</translation>
    </message>
    <message>
        <location filename="Texts.h" line="38"/>
        <source>Steps in full steps: a sequence of four coil patterns</source>
        <translation>Schaltet in Vollschritten: eine Folge von vier Spulenmustern</translation>
    </message>
    <message>
        <location filename="Texts.h" line="40"/>
        <source>Steps through the sequence forward</source>
        <translation>Durchläuft die Folge vorwärts</translation>
    </message>
    <message>
        <location filename="Texts.h" line="42"/>
        <source>Steps through the sequence in reverse</source>
        <translation>Durchläuft die Folge rückwärts</translation>
    </message>
    <message>
        <location filename="Texts.h" line="44"/>
        <source>Steps the motor once every timer interval until Stop Motor</source>
        <translation>Schaltet den Motor in jedem Zeitintervall einen Schritt weiter, bis Motor aus</translation>
    </message>
    <message>
        <location filename="Texts.h" line="46"/>
        <source>Stops stepping; the coil lines keep their pattern</source>
        <translation>Hält das Schalten an; die Spulenleitungen behalten ihr Muster</translation>
    </message>
    <message>
        <location filename="Texts.h" line="48"/>
        <source>Stops stepping and closes Ravelin</source>
        <translation>Hält das Schalten an und schließt Ravelin</translation>
    </message>
    <message>
        <location filename="Texts.h" line="50"/>
        <source>Closes the About box</source>
        <translation>Schließt das Fenster Über Ravelin</translation>
    </message>
    <message>
        <location filename="Texts.h" line="52"/>
        <source>Coil lines 3, 2, 1 and 0, from left to right</source>
        <translation>Spulenleitungen 3, 2, 1 und 0, von links nach rechts</translation>
    </message>
    <message>
        <location filename="Texts.h" line="54"/>
        <source>Time between two steps while the motor runs, 10 to 1000 ms</source>
        <translation>Zeit zwischen zwei Schritten, während der Motor läuft, 10 bis 1000 ms</translation>
    </message>
    <message>
        <location filename="Texts.h" line="57"/>
        <source>&amp;About Ravelin...</source>
        <translation>&amp;Über Ravelin...</translation>
    </message>
    <message>
        <location filename="Texts.h" line="59"/>
        <source>Ravelin Version 1.0</source>
        <translation>Ravelin Version 1.0</translation>
    </message>
    <message>
        <location filename="Texts.h" line="61"/>
        <source>Copyright (C) 2026 Ravelin</source>
        <translation>Copyright (C) 2026 Ravelin</translation>
    </message>
    <message>
        <location filename="Texts.h" line="99"/>
        <source>no torque</source>
        <translation>kein Haltemoment</translation>
    </message>
    <message>
        <location filename="Texts.h" line="101"/>
        <source>past a full step</source>
        <translation>über einen Vollschritt</translation>
    </message>
    <message>
        <location filename="Texts.h" line="102"/>
        <source>180° jump</source>
        <translation>180°-Sprung</translation>
    </message>
    <message>
        <location filename="Texts.h" line="103"/>
        <source>Since Zero</source>
        <translation>Seit Null</translation>
    </message>
    <message>
        <location filename="Texts.h" line="105"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="Texts.h" line="107"/>
        <source>&amp;Last warnings:</source>
        <translation>&amp;Letzte Warnungen:</translation>
    </message>
    <message>
        <location filename="Texts.h" line="110"/>
        <source>%1 s: %2 → %3, %4</source>
        <translation>%1 s: %2 → %3, %4</translation>
    </message>
    <message>
        <location filename="Texts.h" line="113"/>
        <source>Motor warning: %1</source>
        <translation>Motorwarnung: %1</translation>
    </message>
    <message>
        <location filename="Texts.h" line="114"/>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <location filename="Texts.h" line="115"/>
        <source>writes get through</source>
        <translation>Schreiben gelingt</translation>
    </message>
    <message>
        <location filename="Texts.h" line="117"/>
        <source>none: nothing is written</source>
        <translation>keiner: es wird nichts geschrieben</translation>
    </message>
    <message>
        <location filename="Texts.h" line="120"/>
        <source>writing %1 failed: %2</source>
        <translation>Schreiben von %1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <location filename="Texts.h" line="121"/>
        <source>&amp;Forget Position</source>
        <translation>Position &amp;vergessen</translation>
    </message>
    <message>
        <location filename="Texts.h" line="122"/>
        <source>Forgets where the rotor is: the next pattern with a field sets it again</source>
        <translation>Vergisst, wo der Rotor steht: das nächste Muster mit einem Feld legt es neu fest</translation>
    </message>
    <message>
        <location filename="Texts.h" line="124"/>
        <source>Run</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <location filename="Texts.h" line="126"/>
        <source>Position over the last %1 s: from %2 to %3 steps, %4 warnings.</source>
        <translation>Position in den letzten %1 s: von %2 bis %3 Schritte, %4 Warnungen.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="129"/>
        <source>-%1 s</source>
        <translation>-%1 s</translation>
    </message>
    <message>
        <location filename="Texts.h" line="131"/>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <location filename="Texts.h" line="132"/>
        <source>steps</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <location filename="Texts.h" line="135"/>
        <source>Field at %1 electrical degrees.</source>
        <translation>Feld bei %1 elektrischen Grad.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="136"/>
        <source>No field.</source>
        <translation>Kein Feld.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="179"/>
        <source>The kernel has %1. To use one, start Ravelin with --port and its name or address, for example: ravelin --port %2</source>
        <translation>Der Kernel hat %1. Um einen davon zu nutzen, Ravelin mit --port und seinem Namen oder seiner Adresse starten, zum Beispiel: ravelin --port %2</translation>
    </message>
    <message>
        <location filename="Texts.h" line="184"/>
        <source>%1 at %2</source>
        <translation>%1 an %2</translation>
    </message>
    <message>
        <location filename="Texts.h" line="215"/>
        <source>The ppdev module is not loaded: %1 does not exist.
Load it with: sudo modprobe ppdev</source>
        <translation>Das Modul ppdev ist nicht geladen: %1 gibt es nicht.
Laden mit: sudo modprobe ppdev</translation>
    </message>
    <message>
        <location filename="Texts.h" line="224"/>
        <source>The parallel port %1 is in use by another program.%2
Close that program, then start Ravelin again.</source>
        <translation>Der Parallelport %1 wird von einem anderen Programm benutzt.%2
Dieses Programm beenden, dann Ravelin neu starten.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="229"/>
        <source>The parallel port %1 is in use by another program (kernel device %2).%3
Close that program, then start Ravelin again.</source>
        <translation>Der Parallelport %1 wird von einem anderen Programm benutzt (Kernel-Gerät %2).%3
Dieses Programm beenden, dann Ravelin neu starten.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="233"/>
        <source>The parallel port %1 is in use by the printer driver (%2).%3
Keep the print system off that port, or unload the driver with: sudo rmmod lp; then start Ravelin again.</source>
        <translation>Der Parallelport %1 wird vom Druckertreiber benutzt (%2).%3
Das Drucksystem von diesem Port fernhalten oder den Treiber entladen mit: sudo rmmod lp; dann Ravelin neu starten.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="240"/>
        <source> Held open by: %1.</source>
        <translation> Geöffnet von: %1.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="242"/>
        <source>%1 (pid %2)</source>
        <translation>%1 (PID %2)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="246"/>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <location filename="Texts.h" line="249"/>
        <source>Could not open the parallel port %1: %2.</source>
        <translation>Der Parallelport %1 ließ sich nicht öffnen: %2.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="251"/>
        <source>%1

The panel works without the port, but no coil pattern reaches the motor.</source>
        <translation>%1

Das Bedienfeld arbeitet ohne den Port, aber kein Spulenmuster erreicht den Motor.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="257"/>
        <source>Could not write to the parallel port: %1. The coil lines may not show the pattern on the panel.</source>
        <translation>Auf den Parallelport ließ sich nicht schreiben: %1. Die Spulenleitungen zeigen womöglich nicht das Muster des Bedienfelds.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="265"/>
        <source>Usage: %1 [OPTION]...</source>
        <translation>Aufruf: %1 [OPTION]...</translation>
    </message>
    <message>
        <location filename="Texts.h" line="301"/>
        <source>--port %1: no such parallel port</source>
        <translation>--port %1: diesen Parallelport gibt es nicht</translation>
    </message>
    <message>
        <location filename="Texts.h" line="302"/>
        <source>--port %1: not a parallel port (give /dev/parportN, parportN or a base address)</source>
        <translation>--port %1: kein Parallelport (/dev/parportN, parportN oder eine Basisadresse angeben)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="306"/>
        <source>--port %1: no parallel port has that address</source>
        <translation>--port %1: kein Parallelport hat diese Adresse</translation>
    </message>
    <message>
        <location filename="Texts.h" line="318"/>
        <source>Unknown option &apos;%1&apos;</source>
        <translation>Unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="Texts.h" line="311"/>
        <source>Missing value after &apos;%1&apos;</source>
        <translation>Fehlender Wert nach &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="Texts.h" line="315"/>
        <source>Unexpected argument &apos;%1&apos;</source>
        <translation>Unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="Texts.h" line="323"/>
        <source>%1. Parallel ports: %2. See --help.</source>
        <translation>%1. Parallelports: %2. Siehe --help.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="326"/>
        <source>%1. See --help.</source>
        <translation>%1. Siehe --help.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="170"/>
        <source>No parallel port at address %1 was found.</source>
        <oldsource>No parallel port {name} was found.</oldsource>
        <translation>An Adresse %1 wurde kein Parallelport gefunden.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="173"/>
        <source>No parallel port %1 was found.</source>
        <translation>Es wurde kein Parallelport %1 gefunden.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="174"/>
        <source>The kernel knows no parallel port: enable the port in the computer&apos;s firmware setup and load its driver with: sudo modprobe parport_pc</source>
        <translation>Der Kernel kennt keinen Parallelport: den Port in der Firmware-Einstellung des Rechners einschalten und seinen Treiber laden mit: sudo modprobe parport_pc</translation>
    </message>
    <message>
        <location filename="Texts.h" line="219"/>
        <source>Permission denied on %1.
Add your user to group lp (sudo usermod -aG lp $USER), then log out and in again.</source>
        <oldsource>The parallel port {dev} is in use by another program.{holders}
Close that program, then start Ravelin again.</oldsource>
        <translation>Kein Zugriff auf %1.
Den Benutzer in die Gruppe lp aufnehmen (sudo usermod -aG lp $USER), dann ab- und wieder anmelden.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="267"/>
        <source>Control panel for a four-coil stepper motor on the parallel port.</source>
        <translation>Bedienfeld für einen Schrittmotor mit vier Spulen am Parallelport.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="271"/>
        <source>device-or-address</source>
        <translation>Gerät-oder-Adresse</translation>
    </message>
    <message>
        <location filename="Texts.h" line="272"/>
        <source>drive this parallel port: its device (/dev/parport1 or parport1) or its base address (0xd010 or decimal); or gpio:CHIP:L0,L1,L2,L3, four lines of a GPIO chip for coil lines 0 to 3 (the chip by device or label, each line by offset or name); without it, the port at 0x378</source>
        <translation>diesen Parallelport ansteuern: sein Gerät (/dev/parport1 oder parport1) oder seine Basisadresse (0xd010 oder dezimal); oder gpio:CHIP:L0,L1,L2,L3, vier Leitungen eines GPIO-Chips für die Spulenleitungen 0 bis 3 (der Chip über Gerät oder Bezeichnung, jede Leitung über Nummer oder Namen); ohne die Option der Port an 0x378</translation>
    </message>
    <message>
        <location filename="Texts.h" line="290"/>
        <source>display this help and exit</source>
        <translation>diese Hilfe anzeigen und beenden</translation>
    </message>
    <message>
        <location filename="Texts.h" line="292"/>
        <source>output version information and exit</source>
        <translation>Versionsinformation anzeigen und beenden</translation>
    </message>
    <message>
        <location filename="Texts.h" line="294"/>
        <source>License MIT: &lt;https://spdx.org/licenses/MIT.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.</source>
        <translation>Lizenz MIT: &lt;https://spdx.org/licenses/MIT.html&gt;.
Dies ist freie Software: Sie dürfen sie verändern und weitergeben.
Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="308"/>
        <source>--port is given more than once</source>
        <translation>--port ist mehr als einmal angegeben</translation>
    </message>
    <message>
        <location filename="Texts.h" line="328"/>
        <source>none known to the kernel</source>
        <translation>dem Kernel sind keine bekannt</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="18"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="28"/>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="30"/>
        <source>Half Step</source>
        <translation>Halbschritt</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="32"/>
        <source>Full Step</source>
        <translation>Vollschritt</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="36"/>
        <source>Run Motor</source>
        <translation>Motor an</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="38"/>
        <source>Stop Motor</source>
        <translation>Motor aus</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="42"/>
        <source>Port Bits:</source>
        <translation>Port-Bits:</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="44"/>
        <source>Manual Port Control</source>
        <translation>Port von Hand</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="45"/>
        <source>Automatic Control</source>
        <translation>Automatik</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="46"/>
        <source>Timer Interval (ms):</source>
        <translation>Taktabstand (ms):</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="49"/>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="51"/>
        <source>Reverse</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="53"/>
        <source>Single Step</source>
        <translation>Einzelschritt</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="62"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="73"/>
        <source>Stepper Motor Drive Controller</source>
        <translation>Schrittmotorsteuerung</translation>
    </message>
    <message>
        <location filename="Templates.cpp" line="83"/>
        <source>About Ravelin</source>
        <translation>Über Ravelin</translation>
    </message>
    <message>
        <location filename="Texts.h" line="266"/>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <location filename="Texts.h" line="65"/>
        <source>Show Mo&amp;tor...</source>
        <translation>&amp;Motor anzeigen...</translation>
    </message>
    <message>
        <location filename="Texts.h" line="66"/>
        <source>Motor View</source>
        <translation>Motoransicht</translation>
    </message>
    <message>
        <location filename="Texts.h" line="68"/>
        <source>Motor View (simulated)</source>
        <translation>Motoransicht (simuliert)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="70"/>
        <source>simulated: no port</source>
        <translation>simuliert: kein Port</translation>
    </message>
    <message>
        <location filename="Texts.h" line="72"/>
        <source>Steps</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <location filename="Texts.h" line="73"/>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <location filename="Texts.h" line="74"/>
        <source>Revolutions</source>
        <translation>Umdrehungen</translation>
    </message>
    <message>
        <location filename="Texts.h" line="75"/>
        <source>Speed</source>
        <translation>Drehzahl</translation>
    </message>
    <message>
        <location filename="Texts.h" line="76"/>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <location filename="Texts.h" line="77"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location filename="Texts.h" line="79"/>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <location filename="Texts.h" line="81"/>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <location filename="Texts.h" line="84"/>
        <source>%1 steps/s, %2 rpm</source>
        <translation>%1 Schritte/s, %2 U/min</translation>
    </message>
    <message>
        <location filename="Texts.h" line="86"/>
        <source>%1 (0x%2)</source>
        <translation>%1 (0x%2)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="87"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location filename="Texts.h" line="88"/>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <location filename="Texts.h" line="89"/>
        <location filename="Texts.h" line="145"/>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <location filename="Texts.h" line="91"/>
        <source>position unknown: the next pattern with a field sets it</source>
        <translation>Stellung unbekannt: das nächste Muster mit einem Feld legt sie fest</translation>
    </message>
    <message>
        <location filename="Texts.h" line="93"/>
        <source>no holding torque</source>
        <translation>kein Haltemoment</translation>
    </message>
    <message>
        <location filename="Texts.h" line="95"/>
        <source>jumped more than a full step: a real motor may lose it</source>
        <translation>mehr als einen Vollschritt gesprungen: ein echter Motor kann ihn verlieren</translation>
    </message>
    <message>
        <location filename="Texts.h" line="97"/>
        <source>180-degree jump: the rotor may turn either way or not at all</source>
        <translation>Sprung um 180 Grad: der Läufer kann sich in beide Richtungen oder gar nicht drehen</translation>
    </message>
    <message>
        <location filename="Texts.h" line="138"/>
        <source>line %1
pin %2</source>
        <translation>Leitung %1
Pin %2</translation>
    </message>
    <message>
        <location filename="Texts.h" line="139"/>
        <source>Motor</source>
        <translation>Motor</translation>
    </message>
    <message>
        <location filename="Texts.h" line="142"/>
        <source>Coils on: %1. %2</source>
        <translation>Spulen an: %1. %2</translation>
    </message>
    <message>
        <location filename="Texts.h" line="144"/>
        <source>line %1 (pin %2)</source>
        <translation>Leitung %1 (Pin %2)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="148"/>
        <source>Rotor pointing at %1 degrees.</source>
        <translation>Läufer zeigt auf %1 Grad.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="150"/>
        <source>Rotor position unknown.</source>
        <translation>Stellung des Läufers unbekannt.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="151"/>
        <source>&amp;Zero</source>
        <translation>Auf &amp;null</translation>
    </message>
    <message>
        <location filename="Texts.h" line="153"/>
        <source>Sets Steps, Angle and Revolutions to 0 where the rotor is now</source>
        <translation>Setzt Schritte, Winkel und Umdrehungen dort auf 0, wo der Läufer jetzt steht</translation>
    </message>
    <message>
        <location filename="Texts.h" line="155"/>
        <source>Steps per &amp;revolution:</source>
        <translation>Schritte je &amp;Umdrehung:</translation>
    </message>
    <message>
        <location filename="Texts.h" line="156"/>
        <source>The motor&apos;s full steps per turn of its shaft: 200 for 1.8 degrees, 2048 for a geared 28BYJ-48</source>
        <translation>Die Vollschritte des Motors je Umdrehung seiner Welle: 200 bei 1,8 Grad, 2048 bei einem 28BYJ-48 mit Getriebe</translation>
    </message>
    <message>
        <location filename="Texts.h" line="235"/>
        <source>say on standard error whether the motor steps at real-time priority</source>
        <translation>auf der Standardfehlerausgabe sagen, ob der Motor mit Echtzeitpriorität schrittweise läuft</translation>
    </message>
    <message>
        <location filename="Texts.h" line="238"/>
        <source>the motor steps at real-time priority (the rtprio limit)</source>
        <translation>der Motor läuft mit Echtzeitpriorität (über die rtprio-Grenze)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="240"/>
        <source>the motor steps at real-time priority (RealtimeKit)</source>
        <translation>der Motor läuft mit Echtzeitpriorität (über RealtimeKit)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="242"/>
        <source>the motor steps at normal priority: no rtprio limit and no RealtimeKit granted real-time (see the guide)</source>
        <translation>der Motor läuft mit normaler Priorität: weder eine rtprio-Grenze noch RealtimeKit gewährte Echtzeit (siehe Handbuch)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="292"/>
        <source>the motor steps at normal priority: no rtprio limit, and RealtimeKit did not grant real-time: %1 (see the guide)</source>
        <translation>der Motor läuft mit normaler Priorität: keine rtprio-Grenze, und RealtimeKit gewährte keine Echtzeit: %1 (siehe Handbuch)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="296"/>
        <source>no system bus</source>
        <translation>kein Systembus</translation>
    </message>
    <message>
        <location filename="Texts.h" line="279"/>
        <source>open the motor view at start</source>
        <translation>die Motoransicht beim Start öffnen</translation>
    </message>
    <message>
        <location filename="Texts.h" line="280"/>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <location filename="Texts.h" line="281"/>
        <source>full steps per revolution of the motor in the motor view, 1 to 100000 (default 200)</source>
        <translation>Vollschritte je Umdrehung des Motors in der Motoransicht, 1 bis 100000 (ohne Angabe 200)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="286"/>
        <source>--steps-per-rev %1: not a whole number from 1 to 100000</source>
        <translation>--steps-per-rev %1: keine ganze Zahl von 1 bis 100000</translation>
    </message>
    <message>
        <location filename="Texts.h" line="288"/>
        <source>--steps-per-rev is given more than once</source>
        <translation>--steps-per-rev ist mehr als einmal angegeben</translation>
    </message>
    <message>
        <location filename="Texts.h" line="313"/>
        <source>Unexpected value after &apos;%1&apos;</source>
        <translation>Unerwarteter Wert nach &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="Texts.h" line="188"/>
        <source> Entries in %1 that the kernel did not write were skipped: %2.</source>
        <translation> Einträge in %1, die nicht vom Kernel stammen, wurden übergangen: %2.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="190"/>
        <source>Could not read the kernel&apos;s list of parallel ports in %1: %2.
Ravelin needs it to find the port: make %1 readable for your user, then start Ravelin again.</source>
        <translation>Die Liste der Parallelports des Kernels in %1 ließ sich nicht lesen: %2.
Ravelin braucht sie, um den Port zu finden: %1 für den Benutzer lesbar machen, dann Ravelin neu starten.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="196"/>
        <source>%1 is not a parallel port device: it is %2. Ravelin did not use it.
The ppdev driver makes /dev/parportN as character devices of major number 99: remove what is at %1 and load the driver with: sudo modprobe ppdev</source>
        <translation>%1 ist kein Parallelport-Gerät: es ist %2. Ravelin hat es nicht benutzt.
Der Treiber ppdev legt /dev/parportN als zeichenorientierte Geräte mit der Major-Nummer 99 an: entfernen, was unter %1 liegt, und den Treiber laden mit: sudo modprobe ppdev</translation>
    </message>
    <message>
        <location filename="Texts.h" line="201"/>
        <source>a symbolic link</source>
        <translation>ein symbolischer Link</translation>
    </message>
    <message>
        <location filename="Texts.h" line="203"/>
        <source>a regular file</source>
        <translation>eine gewöhnliche Datei</translation>
    </message>
    <message>
        <location filename="Texts.h" line="204"/>
        <source>a directory</source>
        <translation>ein Verzeichnis</translation>
    </message>
    <message>
        <location filename="Texts.h" line="205"/>
        <source>a FIFO</source>
        <translation>ein FIFO</translation>
    </message>
    <message>
        <location filename="Texts.h" line="206"/>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <location filename="Texts.h" line="209"/>
        <source>block device %1:%2</source>
        <translation>das Blockgerät %1:%2</translation>
    </message>
    <message>
        <location filename="Texts.h" line="211"/>
        <source>character device %1:%2</source>
        <translation>das zeichenorientierte Gerät %1:%2</translation>
    </message>
    <message>
        <location filename="Texts.h" line="213"/>
        <source>of an unknown kind</source>
        <translation>unbekannter Art</translation>
    </message>
    <message>
        <location filename="Texts.h" line="331"/>
        <source>the kernel&apos;s list could not be read (%1)</source>
        <translation>die Liste des Kernels ließ sich nicht lesen (%1)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="336"/>
        <source>%1 (remote control on)</source>
        <translation>%1 (Fernsteuerung an)</translation>
    </message>
    <message>
        <location filename="Texts.h" line="337"/>
        <source>take calls from scripts on the session bus (org.ravelin.Ravelin); the title says so</source>
        <translation>Aufrufe von Skripten über den Sitzungsbus annehmen (org.ravelin.Ravelin); die Titelleiste zeigt es an</translation>
    </message>
    <message>
        <location filename="Texts.h" line="340"/>
        <source>METHOD</source>
        <translation>METHODE</translation>
    </message>
    <message>
        <location filename="Texts.h" line="341"/>
        <source>call METHOD of the Ravelin started with --remote, or read a property, and exit; --call help lists them</source>
        <translation>METHODE des mit --remote gestarteten Ravelin aufrufen oder eine Eigenschaft lesen und beenden; --call help listet sie auf</translation>
    </message>
    <message>
        <location filename="Texts.h" line="346"/>
        <source>no session bus (%1): running without remote control</source>
        <translation>kein Sitzungsbus (%1): läuft ohne Fernsteuerung</translation>
    </message>
    <message>
        <location filename="Texts.h" line="349"/>
        <source>another Ravelin already takes remote calls (%1 on the session bus): this one runs without remote control</source>
        <translation>ein anderes Ravelin nimmt bereits Fernaufrufe an (%1 auf dem Sitzungsbus): dieses läuft ohne Fernsteuerung</translation>
    </message>
    <message>
        <location filename="Texts.h" line="353"/>
        <source>remote control on: %1 on the session bus</source>
        <translation>Fernsteuerung an: %1 auf dem Sitzungsbus</translation>
    </message>
    <message>
        <location filename="Texts.h" line="357"/>
        <source>remote %1 from %2: done</source>
        <translation>Fernaufruf %1 von %2: ausgeführt</translation>
    </message>
    <message>
        <location filename="Texts.h" line="360"/>
        <source>remote %1 from %2: refused: %3</source>
        <translation>Fernaufruf %1 von %2: abgelehnt: %3</translation>
    </message>
    <message>
        <location filename="Texts.h" line="363"/>
        <source>remote Move ended after %1 steps</source>
        <translation>ferngesteuertes Move nach %1 Schritten beendet</translation>
    </message>
    <message>
        <location filename="Texts.h" line="364"/>
        <source>A message box is open on the panel: it must be answered there first.</source>
        <translation>Auf dem Bedienfeld ist ein Meldungsfenster offen: es muss zuerst dort beantwortet werden.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="366"/>
        <source>The motor is running: the bit buttons and Reset are ignored until Stop Motor.</source>
        <translation>Der Motor läuft: die Bit-Schaltflächen und Zurücksetzen werden bis „Motor aus“ nicht beachtet.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="370"/>
        <source>There is no coil line %1: the lines are 0 to 3.</source>
        <translation>Es gibt keine Spulenleitung %1: die Leitungen sind 0 bis 3.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="373"/>
        <source>Unknown step mode &quot;%1&quot;: half or full.</source>
        <translation>Unbekannte Schrittart „%1“: half oder full.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="375"/>
        <source>Unknown direction &quot;%1&quot;: forward or reverse.</source>
        <translation>Unbekannte Richtung „%1“: forward oder reverse.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="377"/>
        <source>Move needs a number of steps other than 0.</source>
        <translation>Move braucht eine Schrittzahl ungleich 0.</translation>
    </message>
    <message>
        <location filename="Texts.h" line="382"/>
        <source>no session bus: %1</source>
        <translation>kein Sitzungsbus: %1</translation>
    </message>
    <message>
        <location filename="Texts.h" line="383"/>
        <source>no Ravelin takes remote calls on this session bus: start it with --remote</source>
        <translation>kein Ravelin nimmt auf diesem Sitzungsbus Fernaufrufe an: starten Sie es mit --remote</translation>
    </message>
    <message>
        <location filename="Texts.h" line="386"/>
        <source>unknown method or property &apos;%1&apos;; --call help lists them</source>
        <translation>unbekannte Methode oder Eigenschaft „%1“; --call help listet sie auf</translation>
    </message>
    <message>
        <location filename="Texts.h" line="390"/>
        <source>%1 takes %2</source>
        <translation>%1 nimmt %2</translation>
    </message>
    <message>
        <location filename="Texts.h" line="391"/>
        <source>no argument</source>
        <translation>kein Argument</translation>
    </message>
    <message>
        <location filename="Texts.h" line="393"/>
        <source>one whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <location filename="Texts.h" line="394"/>
        <source>one word</source>
        <translation>ein Wort</translation>
    </message>
    <message>
        <location filename="Texts.h" line="397"/>
        <source>the Move was ended after %1 of %2 steps</source>
        <translation>das Move wurde nach %1 von %2 Schritten beendet</translation>
    </message>
    <message>
        <location filename="Texts.h" line="399"/>
        <source>the panel went away before the Move ended</source>
        <translation>das Bedienfeld wurde beendet, bevor das Move endete</translation>
    </message>
    <message>
        <location filename="Texts.h" line="400"/>
        <source>Usage: %1 --call METHOD [ARGUMENT]
Calls the Ravelin that was started with --remote on this session bus, as its own
controls would, and prints what it answers. Exits with 1 and the panel&apos;s reason
when the panel refuses the call.

Methods:
  SingleStep          one step, as Single Step
  ToggleBit BIT       flips coil line 0 to 3, while stopped
  Reset               all coil lines off, while stopped
  Run                 Run Motor
  Stop                Stop Motor
  SetInterval MS      the interval box, 10 to 1000
  SetStepMode MODE    half or full
  SetDirection DIR    forward or reverse
  Move STEPS          exactly that many steps (negative: in reverse), then stops;
                      waits for the end and prints the steps made

Properties (prints the value):
  Pattern Running IntervalMs StepMode Direction Port Steps AngleDegrees
  StepsPerRev Warnings, or Properties for all of them
</source>
        <translation>Aufruf: %1 --call METHODE [ARGUMENT]
Ruft das mit --remote gestartete Ravelin auf diesem Sitzungsbus auf, wie es seine
eigenen Bedienelemente täten, und gibt seine Antwort aus. Endet mit 1 und dem Grund
des Bedienfelds, wenn das Bedienfeld den Aufruf ablehnt.

Methoden:
  SingleStep          ein Schritt, wie Einzelschritt
  ToggleBit BIT       schaltet Spulenleitung 0 bis 3 um, im Stillstand
  Reset               alle Spulenleitungen aus, im Stillstand
  Run                 Motor an
  Stop                Motor aus
  SetInterval MS      das Intervallfeld, 10 bis 1000
  SetStepMode ART     half oder full
  SetDirection RICHT  forward oder reverse
  Move SCHRITTE       genau so viele Schritte (negativ: rückwärts), dann Halt;
                      wartet auf das Ende und gibt die gemachten Schritte aus

Eigenschaften (gibt den Wert aus):
  Pattern Running IntervalMs StepMode Direction Port Steps AngleDegrees
  StepsPerRev Warnings, oder Properties für alle
</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="13"/>
        <source>--port %1: no GPIO chip named (give gpio:CHIP:L0,L1,L2,L3)</source>
        <translation>--port %1: kein GPIO-Chip genannt (gpio:CHIP:L0,L1,L2,L3 angeben)</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="15"/>
        <source>--port %1: no lines after the chip (give gpio:CHIP:L0,L1,L2,L3)</source>
        <translation>--port %1: keine Leitungen nach dem Chip (gpio:CHIP:L0,L1,L2,L3 angeben)</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="18"/>
        <source>--port %1: a line in the list is empty</source>
        <translation>--port %1: eine Leitung in der Liste ist leer</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="19"/>
        <source>--port %1: give exactly four lines, for coil lines 0 to 3 in that order</source>
        <translation>--port %1: genau vier Leitungen angeben, für die Spulenleitungen 0 bis 3 in dieser Reihenfolge</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="22"/>
        <source>--port %1: a line is given twice</source>
        <translation>--port %1: eine Leitung ist doppelt angegeben</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="24"/>
        <source>--port %1: no GPIO chip has that device or label</source>
        <translation>--port %1: kein GPIO-Chip hat dieses Gerät oder diese Bezeichnung</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="25"/>
        <source>--port %1: more than one GPIO chip has that label: give the chip&apos;s device</source>
        <translation>--port %1: mehr als ein GPIO-Chip hat diese Bezeichnung: das Gerät des Chips angeben</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="29"/>
        <source>--port %1: the chip has no line %2</source>
        <translation>--port %1: der Chip hat keine Leitung %2</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="30"/>
        <source>--port %1: more than one line of the chip is named %2: give its offset</source>
        <translation>--port %1: mehr als eine Leitung des Chips heißt %2: ihre Nummer angeben</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="34"/>
        <source>--port %1: %2 is line %3, which is given before</source>
        <translation>--port %1: %2 ist Leitung %3, die schon davor angegeben ist</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="37"/>
        <source>%1. GPIO chips: %2. See --help.</source>
        <translation>%1. GPIO-Chips: %2. Siehe --help.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="40"/>
        <source>%1. Lines of %2 (%3): %4. See --help.</source>
        <translation>%1. Leitungen von %2 (%3): %4. Siehe --help.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="43"/>
        <source>%1 &quot;%2&quot; (%3 lines)</source>
        <translation>%1 „%2“ (%3 Leitungen)</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="46"/>
        <source>%1 (not readable: %2)</source>
        <translation>%1 (nicht lesbar: %2)</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="48"/>
        <source>%1 (not a GPIO chip)</source>
        <translation>%1 (kein GPIO-Chip)</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="50"/>
        <source>none (no /dev/gpiochipN)</source>
        <translation>keine (kein /dev/gpiochipN)</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="52"/>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="53"/>
        <source>%1 (no name)</source>
        <translation>%1 (ohne Namen)</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="55"/>
        <source> used by %1</source>
        <translation> belegt von %1</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="57"/>
        <source>an unnamed consumer</source>
        <translation>einem unbenannten Nutzer</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="61"/>
        <source>No GPIO chip %1 was found.
GPIO chips: %2. Start Ravelin with --port gpio:CHIP:L0,L1,L2,L3, the chip by its device or label.</source>
        <translation>Kein GPIO-Chip %1 gefunden.
GPIO-Chips: %2. Starten Sie Ravelin mit --port gpio:CHIP:L0,L1,L2,L3, den Chip über sein Gerät oder seine Bezeichnung.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="66"/>
        <source>More than one GPIO chip is labelled %1: %2.
Start Ravelin with --port gpio:CHIP:L0,L1,L2,L3, the chip by its device.</source>
        <translation>Mehr als ein GPIO-Chip hat die Bezeichnung %1: %2.
Starten Sie Ravelin mit --port gpio:CHIP:L0,L1,L2,L3, den Chip über sein Gerät.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="71"/>
        <source>The GPIO chip %1 has no line %2.
Its lines: %3.</source>
        <translation>Der GPIO-Chip %1 hat keine Leitung %2.
Seine Leitungen: %3.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="75"/>
        <source>More than one line of the GPIO chip %1 is named %2.
Give the line by its offset. Its lines: %3.</source>
        <translation>Mehr als eine Leitung des GPIO-Chips %1 heißt %2.
Geben Sie die Leitung über ihre Nummer an. Seine Leitungen: %3.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="79"/>
        <source>The lines given for the GPIO chip %1 name one line twice (%2).
Give four different lines. Its lines: %3.</source>
        <translation>Die für den GPIO-Chip %1 angegebenen Leitungen nennen eine Leitung doppelt (%2).
Geben Sie vier verschiedene Leitungen an. Seine Leitungen: %3.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="84"/>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="86"/>
        <source>%1 is not a GPIO chip: it is %2. Ravelin did not use it.
The kernel makes /dev/gpiochipN as character devices that answer as a GPIO chip: remove what is at %1, or give the chip by its label.</source>
        <translation>%1 ist kein GPIO-Chip: es ist %2. Ravelin hat es nicht benutzt.
Der Kernel legt /dev/gpiochipN als zeichenorientierte Geräte an, die als GPIO-Chip antworten: Entfernen Sie, was unter %1 liegt, oder geben Sie den Chip über seine Bezeichnung an.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="92"/>
        <source>%1 is not a GPIO chip: it is a character device that does not answer as one (%2). Ravelin did not use it.
Give the chip by its label, or another /dev/gpiochipN.</source>
        <translation>%1 ist kein GPIO-Chip: es ist ein zeichenorientiertes Gerät, das nicht als solcher antwortet (%2). Ravelin hat es nicht benutzt.
Geben Sie den Chip über seine Bezeichnung an oder ein anderes /dev/gpiochipN.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="98"/>
        <source>Permission denied on %1.
On Raspberry Pi OS, add your user to group gpio (sudo usermod -aG gpio $USER), then log out and in again. Elsewhere, a udev rule gives a group the chips, for example SUBSYSTEM==&quot;gpio&quot;, KERNEL==&quot;gpiochip*&quot;, GROUP=&quot;gpio&quot;, MODE=&quot;0660&quot; in /etc/udev/rules.d/60-gpio.rules; then add your user to that group.</source>
        <translation>Zugriff auf %1 verweigert.
Unter Raspberry Pi OS nehmen Sie Ihren Benutzer in die Gruppe gpio auf (sudo usermod -aG gpio $USER) und melden sich dann ab und wieder an. Anderswo gibt eine udev-Regel einer Gruppe die Chips, zum Beispiel SUBSYSTEM==&quot;gpio&quot;, KERNEL==&quot;gpiochip*&quot;, GROUP=&quot;gpio&quot;, MODE=&quot;0660&quot; in /etc/udev/rules.d/60-gpio.rules; nehmen Sie dann Ihren Benutzer in diese Gruppe auf.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="106"/>
        <source>A line of the GPIO chip %1 is in use: %2.
End the program or unload the driver that holds it, or choose other lines; then start Ravelin again.</source>
        <translation>Eine Leitung des GPIO-Chips %1 ist belegt: %2.
Beenden Sie das Programm oder entladen Sie den Treiber, der sie hält, oder wählen Sie andere Leitungen; starten Sie Ravelin dann erneut.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="113"/>
        <source>line %1 by %2</source>
        <translation>Leitung %1 von %2</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="116"/>
        <source>Could not request the lines of the GPIO chip %1: %2.</source>
        <translation>Die Leitungen des GPIO-Chips %1 ließen sich nicht anfordern: %2.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="118"/>
        <source>%1

The panel works without the GPIO lines, but no coil pattern reaches the motor.</source>
        <translation>%1

Das Bedienfeld arbeitet ohne die GPIO-Leitungen, aber kein Spulenmuster erreicht den Motor.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="124"/>
        <source>Could not write to the GPIO lines: %1. The coil lines may not show the pattern on the panel.</source>
        <translation>Schreiben auf die GPIO-Leitungen fehlgeschlagen: %1. Die Spulenleitungen zeigen womöglich nicht das Muster des Bedienfelds.</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="129"/>
        <source>simulated: no GPIO lines</source>
        <translation>simuliert: keine GPIO-Leitungen</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="133"/>
        <source>line %1
%2</source>
        <translation>Leitung %1
%2</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="135"/>
        <source>line %1 (%2)</source>
        <translation>Leitung %1 (%2)</translation>
    </message>
    <message>
        <location filename="GpioTexts.h" line="137"/>
        <source>offset %1</source>
        <translation>Nummer %1</translation>
    </message>
</context>
</TS>
