# bash completion for vaxito-cli

_vaxito_cli() {
    local cur prev words cword
    _init_completion || return

    local commandos="new import export set show warnings xbrl vies list convert icp-import print submit status module"
    local i commando=""
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
        --today | --vies-url | --digipoort-url | --certificaat | --server-ca) ((i++)) ;;
        -*) ;;
        *)
            commando="${words[i]}"
            break
            ;;
        esac
    done

    case "$prev" in
    --today | --vies-url | --digipoort-url | --suppletie | -o)
        [[ $prev == -o ]] && _filedir
        return
        ;;
    --certificaat)
        _filedir '@(p12|pfx)'
        return
        ;;
    --server-ca)
        _filedir '@(pem|crt)'
        return
        ;;
    --soort)
        case "$commando" in
        warnings) COMPREPLY=($(compgen -W "0 2 3 4" -- "$cur")) ;;
        *) COMPREPLY=($(compgen -W "aangifte icp suppletie" -- "$cur")) ;;
        esac
        return
        ;;
    --rapport)
        COMPREPLY=($(compgen -W "aangifte totalen suppletie icp icp-invoer icp-totalen" -- "$cur"))
        return
        ;;
    --formaat)
        COMPREPLY=($(compgen -W "txt rtf pdf" -- "$cur"))
        return
        ;;
    --modus)
        COMPREPLY=($(compgen -W "toevoegen overschrijven samenvoegen" -- "$cur"))
        return
        ;;
    --scheidingsteken)
        COMPREPLY=($(compgen -W "puntkomma komma tab" -- "$cur"))
        return
        ;;
    --route)
        COMPREPLY=($(compgen -W "d w" -- "$cur"))
        return
        ;;
    --verslag)
        COMPREPLY=($(compgen -W "pdf rtf geen" -- "$cur"))
        return
        ;;
    --naar)
        _filedir -d
        return
        ;;
    esac

    if [[ -z $commando ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--today --vies-url --digipoort-url --certificaat --server-ca --help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commandos" -- "$cur"))
        fi
        return
    fi

    local opties="--help"
    case "$commando" in
    show) opties+=" --json" ;;
    warnings) opties+=" --soort --json" ;;
    xbrl) opties+=" --soort --suppletie -o" ;;
    vies) opties+=" --alle --json" ;;
    list) opties+=" --json --vorig-jaar" ;;
    convert) opties+=" --naar --overschrijven --zonder-icp --alle-icp-perioden" ;;
    icp-import) opties+=" --modus --ja --scheidingsteken" ;;
    print) opties+=" --rapport --suppletie --engels --akkoord --formaat -o" ;;
    submit) opties+=" --soort --suppletie --route --verslag" ;;
    status) opties+=" --json" ;;
    module) opties+=" --json" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$opties" -- "$cur"))
        return
    fi
    case "$commando" in
    list) _filedir -d ;;
    convert) _filedir '@(O20a|o20a)' ;;
    import) _filedir '@(json|JSON)' ;;
    icp-import) _filedir ;;
    status) ;;
    module) COMPREPLY=($(compgen -W "verzend status" -- "$cur")) ;;
    *) _filedir '@(O21a|o21a)' ;;
    esac
} &&
    complete -F _vaxito_cli vaxito-cli
