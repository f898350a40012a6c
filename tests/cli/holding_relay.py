#!/usr/bin/env python3
"""A TCP relay between kolvanectl and kolvane-routersim that stops passing the
router's output at a chosen point of a session, so that a test can act on
kolvanectl while it waits there: it then waits for ever, or until the relay
gets SIGUSR1 and lets the held bytes through.

    holding_relay.py ROUTER-PORT CONNECTION PATTERN

Connection number CONNECTION (from 1) is held once the client has sent
PATTERN (Python escapes, e.g. 'show config\\r'). What the client sends always
goes through, so that the simulator's transcript has all of it. Prints
"port N" once it listens and "held N" when it holds connection N.
"""
import asyncio
import signal
import sys


async def main():
    router_port = int(sys.argv[1])
    held_connection = int(sys.argv[2])
    pattern = sys.argv[3].encode().decode("unicode_escape").encode("latin-1")
    released = asyncio.Event()
    asyncio.get_running_loop().add_signal_handler(signal.SIGUSR1, released.set)
    count = 0

    async def pipe(reader, writer, watch=None, gate=None):
        seen = b""
        try:
            while data := await reader.read(4096):
                if watch is not None and not watch.is_set():
                    seen = (seen + data)[-len(pattern) - 4096:]
                    if pattern in seen:
                        watch.set()
                if gate is not None and gate.is_set():
                    await released.wait()
                writer.write(data)
                await writer.drain()
        except ConnectionError:
            pass
        finally:
            writer.close()

    async def serve(client_reader, client_writer):
        nonlocal count
        count += 1
        number = count
        router_reader, router_writer = await asyncio.open_connection("127.0.0.1", router_port)
        hold = asyncio.Event() if number == held_connection else None

        async def note_hold():
            await hold.wait()
            print(f"held {number}", flush=True)

        tasks = [pipe(client_reader, router_writer, watch=hold),
                 pipe(router_reader, client_writer, gate=hold)]
        if hold is not None:
            asyncio.ensure_future(note_hold())
        await asyncio.gather(*tasks)

    server = await asyncio.start_server(serve, "127.0.0.1", 0)
    print(f"port {server.sockets[0].getsockname()[1]}", flush=True)
    async with server:
        await server.serve_forever()


asyncio.run(main())
