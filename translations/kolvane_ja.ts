<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../ui/command_line.cpp" line="+20"/>
        <source>Start with HOST[:PORT] in the router address field instead of 192.168.0.1. The passwords are typed in the window only.</source>
        <translation>ルータのアドレス欄の初期値を192.168.0.1から
HOST[:PORT]に変えます。
パスワードはウィンドウでのみ入力します。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Connects and disconnects the providers of an RTA50i ISDN router through its telnet console.</source>
        <translation>RTA50i ISDNルータのプロバイダを、telnetコンソールから接続・切断します。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kolvane takes no arguments, only options: &apos;%1&apos;. A router address goes after --address.</source>
        <translation>Kolvaneに引数は指定できません (オプションのみ): &apos;%1&apos;。ルータのアドレスは--addressの後に指定します。</translation>
    </message>
    <message>
        <location filename="../ui/kolvane.cpp" line="+56"/>
        <source>Try &apos;kolvane --help&apos;.</source>
        <translation>使い方は &apos;kolvane --help&apos; で表示できます。</translation>
    </message>
</context>
<context>
    <name>ConsoleTranscript</name>
    <message>
        <location filename="../net/console_transcript.cpp" line="+34"/>
        <source>(password)</source>
        <translation>(パスワード)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(Enter)</source>
        <translation>(Enterキー)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(Space)</source>
        <translation>(スペースキー)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>=== Closed by the router ===</source>
        <translation>=== ルータが切断しました ===</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>=== Closed by Kolvane ===</source>
        <translation>=== Kolvaneが切断しました ===</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>=== Error: %1 ===</source>
        <translation>=== エラー: %1 ===</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>(earlier lines dropped to keep the record small)</source>
        <translation>(記録を小さく保つため、これより前の行は破棄しました)</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <location filename="../ui/command_line.cpp" line="-20"/>
        <source>Displays help on commandline options.</source>
        <translation>コマンドラインオプションのヘルプを表示する。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt固有のオプションを含むヘルプを表示する。</translation>
    </message>
</context>
<context>
    <name>SessionConsole</name>
    <message>
        <location filename="../session/console_dialogue.cpp" line="+98"/>
        <source>Send Login Password</source>
        <translation>ログインパスワード送信</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>RTA50i refused the user password</source>
        <translation>RTA50iがユーザパスワードを受け付けませんでした</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Usr Login</source>
        <translation>ユーザログイン</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Send Admin command</source>
        <translation>管理者コマンド送信</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Send Admin Password</source>
        <translation>管理者パスワード送信</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>RTA50i refused the administrator password</source>
        <translation>RTA50iが管理者パスワードを受け付けませんでした</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Admin Login</source>
        <translation>管理者ログイン</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Quit</source>
        <translation>ログアウト中</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+35"/>
        <location line="+94"/>
        <location line="+37"/>
        <location line="+29"/>
        <source>No Login</source>
        <translation>未ログイン</translation>
    </message>
    <message>
        <location line="-158"/>
        <location line="+99"/>
        <location filename="../session/listing_reader.cpp" line="+136"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <location line="-91"/>
        <source>Get Config</source>
        <translation>設定取得中</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../session/listing_reader.cpp" line="-4"/>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Connect to RTA50i</source>
        <translation>RTA50iに接続中</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>RTA50i closed the connection before the provider list was read</source>
        <translation>プロバイダ一覧を読み込む前に、RTA50iが接続を切断しました</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>RTA50i closed the connection before the provider was connected</source>
        <translation>プロバイダを接続する前に、RTA50iが接続を切断しました</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>RTA50i closed the connection before the provider was disconnected</source>
        <translation>プロバイダを切断する前に、RTA50iが接続を切断しました</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Cannot connect RTA50i</source>
        <translation>RTA50iに接続できません</translation>
    </message>
    <message>
        <location filename="../session/listing_reader.cpp" line="+3"/>
        <source>Cannot get Provider List</source>
        <translation>プロバイダ一覧を取得できません</translation>
    </message>
</context>
<context>
    <name>SocketEndpoint</name>
    <message>
        <location filename="../net/socket_endpoint.cpp" line="+70"/>
        <source>%1 port %2</source>
        <translation>%1 ポート %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <location filename="../ui/main.ui"/>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <location/>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <location/>
        <source>IP Address</source>
        <translation>IPアドレス</translation>
    </message>
    <message>
        <location/>
        <source>User</source>
        <translation>ユーザ</translation>
    </message>
    <message>
        <location/>
        <source>Administrator</source>
        <translation>管理者</translation>
    </message>
    <message>
        <location/>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <location/>
        <source>User Password</source>
        <translation>ユーザパスワード</translation>
    </message>
    <message>
        <location/>
        <source>Admin Password</source>
        <translation>管理者パスワード</translation>
    </message>
    <message>
        <location/>
        <source>Get Provider List</source>
        <translation>プロバイダ一覧の取得</translation>
    </message>
    <message>
        <location/>
        <source>Same as user</source>
        <translation>ユーザと同じ</translation>
    </message>
    <message>
        <location/>
        <source>Select Provider</source>
        <translation>プロバイダ選択</translation>
    </message>
    <message>
        <location/>
        <source>Provider Name</source>
        <translation>プロバイダ名</translation>
    </message>
    <message>
        <location/>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <location/>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <location/>
        <source>Auto DisConnect OFF</source>
        <translation>自動切断オフ</translation>
    </message>
    <message>
        <location/>
        <source>Change Default route</source>
        <translation>デフォルトルートを変更</translation>
    </message>
    <message>
        <location/>
        <source>Default Route</source>
        <translation>デフォルトルート</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <location filename="../ui/aboutmain.ui"/>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <location/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location/>
        <source>Copyright (C) Kolvane developers.</source>
        <translation>Copyright (C) Kolvane開発者</translation>
    </message>
    <message>
        <location/>
        <source>All rights reserved.</source>
        <translation>無断転載を禁じます。</translation>
    </message>
    <message>
        <location/>
        <source>Ver.</source>
        <translation>Ver.</translation>
    </message>
</context>
<context>
    <name>kolvane::ClientSocket</name>
    <message>
        <location filename="../net/client_socket.cpp" line="+25"/>
        <source>Connection refused</source>
        <translation>接続を拒否されました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connection timed out</source>
        <translation>接続がタイムアウトしました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network unreachable</source>
        <translation>ネットワークに到達できません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Host unreachable</source>
        <translation>ホストに到達できません</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Permission denied</source>
        <translation>接続が許可されていません</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Cannot change the address while the socket is active (in use: %1, new: %2)</source>
        <translation>接続中はアドレスを変更できません (使用中: %1、新しいアドレス: %2)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Cannot connect: no address given</source>
        <translation>接続できません: アドレスが指定されていません</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot connect: &quot;%1&quot; is not a valid address</source>
        <translation>接続できません: 「%1」は正しいアドレスではありません</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Send failed: %1</source>
        <translation>送信できませんでした: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+98"/>
        <source>Connection reset by peer</source>
        <translation>相手側が接続をリセットしました</translation>
    </message>
    <message>
        <location line="-97"/>
        <source>The remote host closed the connection</source>
        <translation>相手側が接続を切断しました</translation>
    </message>
</context>
<context>
    <name>kolvane::ConsoleWindow</name>
    <message>
        <location filename="../ui/console_window.cpp" line="+44"/>
        <location line="+3"/>
        <source>Router console</source>
        <translation>ルータコンソール</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save As…</source>
        <translation>名前を付けて保存(&amp;S)…</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>The router console could not be saved to %1: %2</source>
        <translation>ルータコンソールを %1 に保存できませんでした: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>テキストファイル (*.txt);;すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>kolvane::LastRequestLabel</name>
    <message>
        <location filename="../ui/last_request_label.cpp" line="+32"/>
        <source>Last request</source>
        <translation>最後の要求</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>(not enabled)</source>
        <extracomment>The router has the provider switched off, so nothing was dialled or hung up.</extracomment>
        <translation>(無効)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not sent</source>
        <extracomment>The session ended before the request&apos;s commands went to the router.</extracomment>
        <translation>未送信</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Last request: %1</source>
        <translation>最後の要求: %1</translation>
    </message>
</context>
<context>
    <name>kolvane::TForm1</name>
    <message>
        <location filename="../ui/main.cpp" line="+93"/>
        <source>Router console</source>
        <translation>ルータコンソール</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Stop</source>
        <translation>中止</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>The user password contains &quot;%1&quot;, which the router&apos;s console cannot receive (it has no Shift JIS form). Nothing was sent.</source>
        <translation>ユーザパスワードの「%1」はShift JISで表せない文字のため、ルータのコンソールに送れません。何も送信していません。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The administrator password contains &quot;%1&quot;, which the router&apos;s console cannot receive (it has no Shift JIS form). Nothing was sent.</source>
        <translation>管理者パスワードの「%1」はShift JISで表せない文字のため、ルータのコンソールに送れません。何も送信していません。</translation>
    </message>
</context>
</TS>
